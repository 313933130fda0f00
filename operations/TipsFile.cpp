/*
 * Hands out the usable lines of a text file in a ring. The only state between calls is the open
 * stream and its position, which a caller can save with Position and restore with Seek before the
 * next NextTip.
 */
#include "operations/TipsFile.h"

#include <sys/stat.h>

#include <cstring>
#include <ctime>

bool CTipsFile::Open(const char* path)
{
    Close();
    m_pFile = std::fopen(path, "rt");
    return m_pFile != nullptr;
}

void CTipsFile::Close()
{
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
    m_pFile = nullptr;
}

bool CTipsFile::Seek(long position)
{
    return m_pFile != nullptr && std::fseek(m_pFile, position, SEEK_SET) == 0;
}

long CTipsFile::Position() const
{
    return m_pFile != nullptr ? std::ftell(m_pFile) : -1;
}

bool CTipsFile::IsSkipped(const char* line)
{
    return line[0] == '\t' || line[0] == '\n' || line[0] == '\r' || line[0] == ' ' || line[0] == ';' ||
           line[0] == '\0';
}

CTipsFile::Result CTipsFile::NextTip(std::string& tip)
{
    if (m_pFile == nullptr)
        return noTip;
    // A longer line comes out in pieces: 1500 characters give a tip of 999 and then one of 501,
    // unless the second piece begins with a skipped character.
    char line[1000];
    bool rewound = false;
    for (;;) {
        if (std::fgets(line, sizeof line, m_pFile) == nullptr) {
            // A second end of file in one call: the file holds no tip.
            if (rewound)
                return noTip;
            // The first end of file may only mean that reading began in the middle, so the lines
            // before that point get their turn.
            rewound = true;
            std::clearerr(m_pFile);
            if (!Seek(0))
                return seekFailed;
            continue;
        }
        if (IsSkipped(line))
            continue;
        line[std::strcspn(line, "\r\n")] = '\0';
        tip = line;
        return tipRead;
    }
}

std::string CTipsFile::CreationStamp(const char* path)
{
    struct _stat64 status{};
    if (::_stat64(path, &status) != 0)
        return {};
    // The text lies in a buffer the runtime reuses and ends in a line break, so it is copied and
    // then trimmed.
    const char* text = ::_ctime64(&status.st_ctime);
    if (text == nullptr)
        return {};
    std::string stamp = text;
    while (!stamp.empty() && std::strchr(" \t\r\n", stamp.back()) != nullptr)
        stamp.pop_back();
    return stamp;
}

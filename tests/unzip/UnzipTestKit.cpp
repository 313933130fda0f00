/*
 * Runs command blocks over archives held in memory and handles the scratch folders and files the
 * results are checked against. TestItem and ExtractItem start from MakeBlock, set the fields for
 * their purpose and pass the block to RunBlock, which gives UnzipSession a new source each time.
 * The block merely borrows its strings, so they must outlive the run. The one state kept between
 * calls is the counter that numbers the scratch folders.
 */
#include "UnzipTestKit.h"

#include "unzip/MemorySource.h"
#include "unzip/UnzipSession.h"

#include <windows.h>

#include <atomic>
#include <cstdio>

namespace {

// Works depth first, because RemoveDirectoryA removes only empty folders. A missing path is no
// error.
void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((path + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            // Following these two entries would recurse into the folder itself and its parent. The
            // continue still passes through FindNextFileA in the loop condition.
            if (name == "." || name == "..")
                continue;
            std::string child = path + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                // DeleteFileA refuses read-only files, so the attribute is cleared first.
                SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(child.c_str());
            }
        } while (FindNextFileA(find, &found));
        // The search handle keeps the folder open and would hinder its removal below.
        FindClose(find);
    }
    RemoveDirectoryA(path.c_str());
}

}  // namespace

TempFolder::TempFolder()
{
    static std::atomic<int> counter{0};
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    char name[MAX_PATH];
    // The process id separates test programs running side by side, the counter separates folders
    // within one. The temporary path already ends in a backslash.
    std::snprintf(name, sizeof name, "%sunzip-test-%lu-%d", base, GetCurrentProcessId(), counter++);
    m_path = name;
    // Process ids are reused, so an earlier run may have left a folder of this name.
    RemoveTree(m_path);
    CreateDirectoryA(m_path.c_str(), nullptr);
}

TempFolder::~TempFolder()
{
    RemoveTree(m_path);
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// An empty optional means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadFileBytes(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

bool PathExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Gives 0 if the file cannot be queried.
uint32_t FileDosStamp(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    FILETIME local;
    WORD date = 0, time = 0;
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
        FileTimeToLocalFileTime(&data.ftLastWriteTime, &local))
        FileTimeToDosDateTime(&local, &date, &time);
    return (uint32_t(date) << 16) | time;
}

// Reverses the conversions of FileDosStamp, so a stamp set here reads back the same. The file must
// exist.
void SetFileDosStamp(const std::string& path, uint16_t date, uint16_t time)
{
    FILETIME local, utc;
    DosDateTimeToFileTime(date, time, &local);
    LocalFileTimeToFileTime(&local, &utc);
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    SetFileTime(file, nullptr, nullptr, &utc);
    CloseHandle(file);
}

UnzipCommandBlock MakeBlock(uint32_t function, int item)
{
    // Zeroing leaves the callbacks, password, target folder and buffer null until a test sets
    // them.
    UnzipCommandBlock block = {};
    block.blockSize = sizeof block;
    block.function = function;
    block.archivePath = "memory.zip";
    block.item = item;
    block.add = 1;
    block.flag1 = 1;
    block.flag2 = 1;
    block.blockVersion = 2;
    return block;
}

int RunBlock(UnzipCommandBlock& block, const std::vector<uint8_t>& archive)
{
    MemorySource source(archive);
    return UnzipSession::RunOn(block, source);
}

int TestItem(const std::vector<uint8_t>& archive, int item, const char* password)
{
    UnzipCommandBlock block = MakeBlock(UNZIP_FN_EXTRACT, item);
    block.testOnly = 1;
    block.passwordGiven = password != nullptr;
    block.password = password;
    return RunBlock(block, archive);
}

int ExtractItem(const std::vector<uint8_t>& archive, int item, const std::string& folder, const char* password)
{
    UnzipCommandBlock block = MakeBlock(UNZIP_FN_EXTRACT, item);
    block.targetFolder = folder.c_str();
    block.passwordGiven = password != nullptr;
    block.password = password;
    return RunBlock(block, archive);
}

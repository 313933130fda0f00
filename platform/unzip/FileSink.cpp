/*
 * Writes an item to disk, going through a temporary file when it replaces another. CreateNew or
 * CreateReplacing opens the handle and TranslateEol may follow; each Write then goes through the
 * translator or straight to WriteRaw, and Commit ends the sequence. An open m_file means output
 * not yet committed, which is what the destructor goes by.
 */
#include "FileSink.h"

#include "TargetFiles.h"
#include "dunzip.h"

#include <algorithm>
#include <new>

FileSink::~FileSink()
{
    if (m_file != INVALID_HANDLE_VALUE) {
        CloseHandle(m_file);
        DeleteFileA(m_writePath.c_str());
    }
}

int FileSink::CreateNew(const std::string& path, bool& exists)
{
    m_path = m_writePath = path;
    m_file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    exists = false;
    if (m_file != INVALID_HANDLE_VALUE)
        return UNZIP_OK;
    DWORD error = GetLastError();
    // Other error codes can also mean that something is in the way, so the path itself is asked
    // about too.
    exists = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
             GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    return exists ? UNZIP_OK : UNZIP_OUTPUT_FILE;
}

int FileSink::CreateReplacing(const std::string& path)
{
    m_path = path;
    std::string folder = ParentFolder(path);
    char temporary[MAX_PATH];
    // Given 0 as its number, GetTempFileNameA also creates the empty file, hence TRUNCATE_EXISTING
    // below and the delete when opening fails. Using the target's own folder keeps the later move
    // on one volume.
    if (!GetTempFileNameA(folder.empty() ? "." : folder.c_str(), "dz", 0, temporary))
        return UNZIP_OUTPUT_FILE;
    m_writePath = temporary;
    m_file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_file == INVALID_HANDLE_VALUE) {
        DeleteFileA(temporary);
        return UNZIP_OUTPUT_FILE;
    }
    return UNZIP_OK;
}

void FileSink::TranslateEol(bool knownText)
{
    m_eol = knownText ? Eol::On : Eol::Decide;
}

int FileSink::WriteRaw(const uint8_t* data, size_t length)
{
    while (length > 0) {
        DWORD written = 0;
        // WriteFile counts in a DWORD, so a longer piece goes out in steps of at most 1 GB.
        DWORD piece = static_cast<DWORD>(std::min<size_t>(length, 1u << 30));
        if (!WriteFile(m_file, data, piece, &written, nullptr) || written == 0) {
            DWORD error = GetLastError();
            return (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) ? UNZIP_DISK_FULL : UNZIP_OUTPUT_FILE;
        }
        data += written;
        length -= written;
    }
    return UNZIP_OK;
}

int FileSink::Write(const uint8_t* data, size_t length)
{
    if (m_eol == Eol::Decide)
        m_eol = LooksLikeText(data, length) ? Eol::On : Eol::Off;
    if (m_eol == Eol::Off)
        return WriteRaw(data, length);
    // A piece made only of LFs doubles in length. The buffer grows when needed and is kept for
    // later pieces.
    if (m_translatedSize < 2 * length) {
        try {
            m_translated.reset(new uint8_t[2 * length]);
        } catch (const std::bad_alloc&) {
            return UNZIP_NO_MEMORY;
        }
        m_translatedSize = 2 * length;
    }
    return WriteRaw(m_translated.get(), m_translator.Translate(data, length, m_translated.get()));
}

int FileSink::Commit(uint16_t dosDate, uint16_t dosTime)
{
    FILETIME local, utc;
    // An impossible DOS stamp leaves the file with the time of its making.
    if (DosDateTimeToFileTime(dosDate, dosTime, &local) && LocalFileTimeToFileTime(&local, &utc))
        SetFileTime(m_file, nullptr, nullptr, &utc);
    bool closed = CloseHandle(m_file) != 0;
    // Reset even when closing failed, so the destructor does not close the handle a second time;
    // from here on, failures must delete the file themselves.
    m_file = INVALID_HANDLE_VALUE;
    if (!closed) {
        DeleteFileA(m_writePath.c_str());
        return UNZIP_OUTPUT_FILE;
    }
    if (m_writePath != m_path && !MoveFileExA(m_writePath.c_str(), m_path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(m_writePath.c_str());
        return UNZIP_OUTPUT_FILE;
    }
    return UNZIP_OK;
}

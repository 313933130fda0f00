// An archive file on disk, read with positioned ReadFile calls.
#pragma once

#include "ArchiveSource.h"

#include <windows.h>
#include <string>

class Win32FileSource : public ArchiveSource {
public:
    Win32FileSource() = default;
    ~Win32FileSource() override;
    Win32FileSource(const Win32FileSource&) = delete;
    Win32FileSource& operator=(const Win32FileSource&) = delete;

    // Opens path for reading; returns 0, UNZIP_FILE_NOT_FOUND or UNZIP_OPEN_ARCHIVE.
    int Open(const char* path);

    uint64_t Size() const override { return m_size; }
    int64_t ReadAt(uint64_t offset, void* buffer, size_t length) override;
    int VolumeDisk() override;

    // Tells one state of a file from another: size and last write time.
    uint64_t Size64() const { return m_size; }
    FILETIME LastWriteTime() const { return m_lastWrite; }

private:
    HANDLE m_file = INVALID_HANDLE_VALUE;
    uint64_t m_size = 0;
    FILETIME m_lastWrite = {};
    std::string m_path;
};

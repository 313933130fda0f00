// An archive file on disk, read by seeking and reading. It may stay
// open over many dunzip() calls: others may read and write the file
// meanwhile (a write shows in its size or time, StillTheSame), but not
// delete or rename it, which an open handle could not see.
#pragma once

#include "ArchiveSource.h"

#include <string>
#include <windows.h>

class Win32FileSource : public ArchiveSource
{
public:
    Win32FileSource() = default;
    ~Win32FileSource() override;
    Win32FileSource(const Win32FileSource&) = delete;
    Win32FileSource& operator=(const Win32FileSource&) = delete;

    // Opens path for reading (closing what was open); returns 0,
    // UNZIP_FILE_NOT_FOUND or UNZIP_OPEN_ARCHIVE.
    int Open(const char* path);
    void Close();
    bool IsOpen() const { return m_file != INVALID_HANDLE_VALUE; }

    // The open file's size and last write time are still those it was
    // opened with.
    bool StillTheSame() const;

    uint64_t Size() const override { return m_size; }
    int64_t ReadAt(uint64_t offset, void* buffer, size_t length) override;
    int VolumeDisk() override;

private:
    // Size and last write time of the open file; false when they cannot be had.
    bool QueryState(uint64_t& size, FILETIME& lastWrite) const;

    HANDLE m_file = INVALID_HANDLE_VALUE;
    uint64_t m_size = 0;
    FILETIME m_lastWrite = {};
    std::string m_path;
};

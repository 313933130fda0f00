// Sequential reading of a window of an archive source through a buffer, for
// records that are read field after field (the central directory).
#pragma once

#include "ArchiveSource.h"

#include <vector>

class SourceReader
{
public:
    // Reads from [start, start + length) of source.
    SourceReader(ArchiveSource& source, uint64_t start, uint64_t length);

    // Each returns 0, UNZIP_UNEXPECTED_END when the window or the source ends
    // first, or UNZIP_OPEN_ARCHIVE on a read fault.
    int Read(void* buffer, size_t length);
    int Skip(uint64_t length);

private:
    int Fill();

    // 64 KiB: a directory of thousands of entries is read in a few calls.
    static constexpr size_t kBufferSize = 64 * 1024;

    ArchiveSource& m_source;
    uint64_t m_next;      // source position of the byte after the buffer
    uint64_t m_remaining; // window bytes not yet taken into the buffer
    std::vector<uint8_t> m_buffer;
    size_t m_begin = 0;
    size_t m_end = 0;
};

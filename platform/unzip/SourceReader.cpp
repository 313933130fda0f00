/*
 * Hands out bytes from a buffer that Fill reloads from the source when Read has used it up. m_next
 * and m_remaining run ahead of the caller by what is still buffered, so Skip uses that up before
 * moving them.
 */
#include "SourceReader.h"

#include "dunzip.h"

#include <algorithm>
#include <cstring>

SourceReader::SourceReader(ArchiveSource& source, uint64_t start, uint64_t length)
    : m_source(source), m_next(start), m_remaining(length), m_buffer(kBufferSize)
{
}

int SourceReader::Fill()
{
    if (m_remaining == 0)
        return UNZIP_UNEXPECTED_END;
    size_t want = static_cast<size_t>(std::min<uint64_t>(m_remaining, m_buffer.size()));
    int64_t got = m_source.ReadAt(m_next, m_buffer.data(), want);
    if (got < 0)
        return UNZIP_OPEN_ARCHIVE;
    if (got == 0)
        return UNZIP_UNEXPECTED_END;
    // A short read is fine: Read calls Fill again for the rest.
    m_begin = 0;
    m_end = static_cast<size_t>(got);
    m_next += m_end;
    m_remaining -= m_end;
    return UNZIP_OK;
}

int SourceReader::Read(void* buffer, size_t length)
{
    uint8_t* out = static_cast<uint8_t*>(buffer);
    while (length > 0) {
        if (m_begin == m_end) {
            int result = Fill();
            if (result != UNZIP_OK)
                return result;
        }
        size_t n = std::min(length, m_end - m_begin);
        std::memcpy(out, &m_buffer[m_begin], n);
        m_begin += n;
        out += n;
        length -= n;
    }
    return UNZIP_OK;
}

int SourceReader::Skip(uint64_t length)
{
    uint64_t buffered = m_end - m_begin;
    if (length <= buffered) {
        m_begin += static_cast<size_t>(length);
        return UNZIP_OK;
    }
    // With 100 bytes buffered, Skip(300) drops those and moves m_next on by 200 without a read.
    length -= buffered;
    m_begin = m_end = 0;
    if (length > m_remaining)
        return UNZIP_UNEXPECTED_END;
    m_next += length;
    m_remaining -= length;
    return UNZIP_OK;
}

// A block of memory read as a source; Piece limits every read, so that tests
// can make a source deliver its bytes in pieces of any size.
#pragma once

#include "engine/compressor/ByteSource.h"

#include <cstring>

class MemoryByteSource : public ByteSource
{
public:
    MemoryByteSource(const void* bytes, size_t length, size_t piece = SIZE_MAX)
        : m_bytes(static_cast<const uint8_t*>(bytes)), m_length(length), m_piece(piece)
    {
    }

    int64_t Read(void* buffer, size_t size) override
    {
        size_t n = m_length - m_position;
        if (n > size)
            n = size;
        if (n > m_piece)
            n = m_piece;
        std::memcpy(buffer, m_bytes + m_position, n);
        m_position += n;
        return static_cast<int64_t>(n);
    }

    void Rewind() { m_position = 0; }

private:
    const uint8_t* m_bytes;
    size_t m_length;
    size_t m_piece;
    size_t m_position = 0;
};

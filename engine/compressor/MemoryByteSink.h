// Output collected in memory.
#pragma once

#include "engine/compressor/ByteSink.h"

#include <vector>

// Appends each written piece to one growing vector, which Bytes hands out by reference for reading
// or changing.
class MemoryByteSink : public ByteSink
{
public:
    bool Write(const uint8_t* bytes, size_t count) override
    {
        m_bytes.insert(m_bytes.end(), bytes, bytes + count);
        return true;
    }

    std::vector<uint8_t>& Bytes() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

/*
 * Copies what the vector holds from offset on: a read across its end comes back short, one past it
 * 0.
 */
#include "MemorySource.h"

#include <algorithm>
#include <cstring>

int64_t MemorySource::ReadAt(uint64_t offset, void* buffer, size_t length)
{
    if (offset >= m_bytes.size())
        return 0;
    size_t n = static_cast<size_t>(std::min<uint64_t>(length, m_bytes.size() - offset));
    std::memcpy(buffer, m_bytes.data() + offset, n);
    return static_cast<int64_t>(n);
}

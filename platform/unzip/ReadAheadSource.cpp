/*
 * Answers reads from one window where it can; a shorter miss refills it.
 */
#include "ReadAheadSource.h"

#include <algorithm>
#include <cstring>

int64_t ReadAheadSource::ReadAt(uint64_t offset, void* buffer, size_t length)
{
    // Compared before subtracting, so nothing wraps: with start 1000 and length 500, 100 bytes at
    // 1400 fit, at 1401 not.
    if (offset >= m_start && offset - m_start <= m_length && length <= m_length - (offset - m_start)) {
        std::memcpy(buffer, m_window.get() + (offset - m_start), length);
        return static_cast<int64_t>(length);
    }
    if (length >= kWindowSize)
        return m_source.ReadAt(offset, buffer, length);
    if (!m_window)
        m_window.reset(new uint8_t[kWindowSize]);
    // Emptied first, so a failed read leaves no stale window.
    m_length = 0;
    int64_t got = m_source.ReadAt(offset, m_window.get(), kWindowSize);
    if (got < 0)
        return got;
    m_start = offset;
    m_length = static_cast<size_t>(got);
    size_t n = std::min(length, m_length);
    std::memcpy(buffer, m_window.get(), n);
    return static_cast<int64_t>(n);
}

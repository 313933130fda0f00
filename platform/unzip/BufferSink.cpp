/*
 * Appends each piece to the caller's buffer, or refuses it whole when it does not fit.
 */
#include "BufferSink.h"

#include "dunzip.h"

#include <cstring>

int BufferSink::Write(const uint8_t* data, size_t length)
{
    if (length > m_size - m_used)
        return UNZIP_BUFFER_TOO_SMALL;
    std::memcpy(m_buffer + m_used, data, length);
    m_used += length;
    return UNZIP_OK;
}

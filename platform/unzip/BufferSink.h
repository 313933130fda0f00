// Function 9's output: the caller's buffer, never written past its size.
#pragma once

#include "ItemSink.h"

class BufferSink : public ItemSink
{
public:
    BufferSink(void* buffer, size_t size) : m_buffer(static_cast<uint8_t*>(buffer)), m_size(size) {}

    int Write(const uint8_t* data, size_t length) override;
    size_t Written() const { return m_used; }

private:
    uint8_t* m_buffer;
    size_t m_size;
    size_t m_used = 0;
};

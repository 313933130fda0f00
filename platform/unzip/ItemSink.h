// Where a decoded item's bytes go: a file, or the caller's buffer.
#pragma once

#include <cstddef>
#include <cstdint>

class ItemSink
{
public:
    virtual ~ItemSink() = default;
    // Returns 0 or an UnzipResult that ends the item.
    virtual int Write(const uint8_t* data, size_t length) = 0;
};

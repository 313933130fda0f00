// Where the compressor's output goes: the encrypting archive write in the
// program, a file or memory in the driver, the tests and the benchmark.
#pragma once

#include <cstddef>
#include <cstdint>

class ByteSink
{
public:
    virtual ~ByteSink() = default;

    // Writes all count bytes; false when that failed.
    virtual bool Write(const uint8_t* bytes, size_t count) = 0;
};

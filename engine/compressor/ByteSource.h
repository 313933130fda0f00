// Where the compressor's input comes from: a source file in the program, a
// block of memory in the tests and the benchmark.
#pragma once

#include <cstddef>
#include <cstdint>

class ByteSource
{
public:
    virtual ~ByteSource() = default;

    // Up to size bytes into buffer: the count read, 0 at the end, -1 on a
    // read fault.
    virtual int64_t Read(void* buffer, size_t size) = 0;
};

// The library reads archives through this interface: the DLL over a Win32
// file, the tests over memory.
#pragma once

#include <cstddef>
#include <cstdint>

class ArchiveSource
{
public:
    virtual ~ArchiveSource() = default;

    // Total length in bytes.
    virtual uint64_t Size() const = 0;

    // Reads up to length bytes at offset into buffer; returns how many were read
    // (fewer only at the end of the source), or -1 on a read fault.
    virtual int64_t ReadAt(uint64_t offset, void* buffer, size_t length) = 0;

    // The disk of a spanned set that this source is, as its volume label tells
    // ("PKBACK# 003" is disk 2); -1 when the label says nothing.
    virtual int VolumeDisk() { return -1; }
};

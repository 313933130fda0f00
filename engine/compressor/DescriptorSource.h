// A source file read through its low-level descriptor (the runtime library's
// _read), as the job's source descriptor is.
#pragma once

#include "engine/compressor/ByteSource.h"

class CDescriptorSource : public ByteSource
{
public:
    explicit CDescriptorSource(int descriptor = -1) : m_descriptor(descriptor) {}

    void SetDescriptor(int descriptor) { m_descriptor = descriptor; }
    int GetDescriptor() const { return m_descriptor; }

    int64_t Read(void* buffer, size_t size) override;

private:
    int m_descriptor;
};

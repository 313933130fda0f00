#include "engine/compressor/DescriptorSource.h"

#include <io.h>

#include <climits>

int64_t CDescriptorSource::Read(void* buffer, size_t size)
{
    if (m_descriptor < 0)
        return -1;
    // _read takes an unsigned int count; larger requests are read in parts.
    unsigned int count = size > INT_MAX ? static_cast<unsigned int>(INT_MAX) : static_cast<unsigned int>(size);
    int n = _read(m_descriptor, buffer, count);
    return n < 0 ? -1 : n;
}

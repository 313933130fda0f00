// The writer's input and output with one read of a source failing: the read
// numbered failAt (from 0) among those of the sources fails with the given
// system error, as a lock or a bad medium would fail it; the reads of the
// archive's own files go through.
#pragma once

#include "engine/compressor/CompressorIo.h"
#include "engine/job/ZipObject.h"

#include <cstdlib>

class FailingSourceIo : public CCompressorIo
{
public:
    FailingSourceIo(int failAt, unsigned long error) : m_failAt(failAt), m_error(error) {}
    int64_t RawRead(int descriptor, void* buffer, size_t count) override
    {
        const CZipObject& z = g_ZipObject;
        if (descriptor != z.m_inputDescriptor && descriptor != z.m_outputDescriptor && m_sourceReads++ == m_failAt) {
            _doserrno = m_error;
            return -1;
        }
        return CCompressorIo::RawRead(descriptor, buffer, count);
    }
    // The failing read came.
    bool Failed() const { return m_sourceReads > m_failAt; }

private:
    int m_failAt;
    unsigned long m_error;
    int m_sourceReads = 0;
};

// An archive held in memory (the tests' fixtures).
#pragma once

#include "ArchiveSource.h"

#include <vector>

// volumeDisk is returned as given; its default of -1 makes UnzipSession::Locate fall back to the
// end record's disk. The bytes are held by value, so callers need not keep theirs.
class MemorySource : public ArchiveSource
{
public:
    explicit MemorySource(std::vector<uint8_t> bytes, int volumeDisk = -1)
        : m_bytes(std::move(bytes)), m_volumeDisk(volumeDisk)
    {
    }

    uint64_t Size() const override { return m_bytes.size(); }
    int64_t ReadAt(uint64_t offset, void* buffer, size_t length) override;
    int VolumeDisk() override { return m_volumeDisk; }

private:
    std::vector<uint8_t> m_bytes;
    int m_volumeDisk;
};

// A window of an archive source read ahead in one piece. Members lie one
// after another in archive order, so a run over many small members takes
// each local header and the data after it (and usually the next members'
// too) from one read instead of two reads per member; under Wine every read
// is a system call that costs as much as inflating a small member.
//
// A read that lies wholly in the window is copied from it; one at least as
// long as the window goes to the source directly (a large member's pieces,
// which would gain nothing from a copy); any other read fills the window
// from its offset first.
#pragma once

#include "ArchiveSource.h"

#include <memory>

class ReadAheadSource : public ArchiveSource
{
public:
    explicit ReadAheadSource(ArchiveSource& source) : m_source(source) {}

    // Forgets the window: the source was reopened or has changed.
    void Forget() { m_length = 0; }

    uint64_t Size() const override { return m_source.Size(); }
    int64_t ReadAt(uint64_t offset, void* buffer, size_t length) override;
    int VolumeDisk() override { return m_source.VolumeDisk(); }

    // 64 KiB: a few hundred small members per read, and no more than one
    // wasted read at the start of a large member.
    static constexpr size_t kWindowSize = 64 * 1024;

private:
    ArchiveSource& m_source;
    std::unique_ptr<uint8_t[]> m_window;
    uint64_t m_start = 0; // source offset of the window's first byte
    size_t m_length = 0;  // bytes in the window
};

// The central directory of an archive, read once and kept for the calls that
// follow (items are addressed by their position in it).
//
// Finding it: the end record is searched backwards over the last 64 KiB + 22
// bytes. A candidate is taken only when the directory it describes fits before
// it and (unless the archive is empty) begins with a central header signature;
// a signature inside a comment is thereby passed over. The directory is
// expected to end where the end record begins; when it ends later than its
// recorded offset says, the archive carries a prefix (a self-extractor stub,
// or files joined in front) and every offset on that disk is shifted by the
// difference.
#pragma once

#include "ArchiveSource.h"

#include "zipformat/ZipRecords.h"

#include <string>
#include <vector>

struct DirectoryEntry
{
    CentralHeader header;
    std::string name; // as stored, without NUL
};

class ZipDirectory
{
public:
    // Reads the end record and every central header; returns 0 or an
    // UnzipResult (3 not an archive or inconsistent, 2 the directory lies on
    // another disk or past the end, 29 a read fault, 4 out of memory).
    int Read(ArchiveSource& source);

    size_t Count() const { return m_entries.size(); }
    const DirectoryEntry& Entry(size_t index) const { return m_entries[index]; }
    const EndRecord& End() const { return m_end; }

    // Where a member's local header begins in its disk's file.
    uint64_t LocalHeaderPosition(const DirectoryEntry& entry) const;

    // The prefix length added to the offsets on the end record's disk.
    uint64_t Shift() const { return m_shift; }

private:
    int FindEndRecord(ArchiveSource& source, uint64_t& directoryStart);
    int ReadEntries(ArchiveSource& source, uint64_t directoryStart);

    EndRecord m_end;
    uint64_t m_shift = 0;
    std::vector<DirectoryEntry> m_entries;
};

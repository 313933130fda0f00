/*
 * Loads an archive's end record and central directory into memory, so that items can then be
 * looked up by index. Read runs two steps in a fixed order: FindEndRecord fills m_end and m_shift
 * and yields the directory's start, then ReadEntries walks the headers from there.
 * LocalHeaderPosition relies on the same m_end and m_shift, so its answers mean something only
 * after a successful Read.
 */
#include "ZipDirectory.h"

#include "SourceReader.h"
#include "dunzip.h"

#include "zipformat/ByteOrder.h"

#include <algorithm>
#include <new>

int ZipDirectory::Read(ArchiveSource& source)
{
    // ReadEntries appends, so the entries of an earlier read have to go first.
    m_entries.clear();
    m_shift = 0;
    uint64_t directoryStart = 0;
    int result = FindEndRecord(source, directoryStart);
    if (result != UNZIP_OK)
        return result;
    try {
        return ReadEntries(source, directoryStart);
    } catch (const std::bad_alloc&) {
        m_entries.clear();
        return UNZIP_NO_MEMORY;
    }
}

int ZipDirectory::FindEndRecord(ArchiveSource& source, uint64_t& directoryStart)
{
    uint64_t size = source.Size();
    if (size < kEndRecordSize)
        return UNZIP_BAD_STRUCTURE;
    size_t span = static_cast<size_t>(std::min<uint64_t>(size, kEndRecordSearchReach));
    uint64_t tailStart = size - span;
    std::vector<uint8_t> tail(span);
    if (source.ReadAt(tailStart, tail.data(), span) != static_cast<int64_t>(span))
        return UNZIP_OPEN_ARCHIVE;

    // The directory must lie wholly on this disk: the library reads a spanned
    // set's directory only from its last disk. A record that says otherwise
    // is remembered and the search goes on (it may be bytes of a comment).
    bool otherDisk = false;
    // Starts one past the last offset where a whole record fits, because the condition decrements
    // before the body runs: a span of 22 bytes tests only offset 0.
    for (size_t at = span - kEndRecordSize + 1; at-- > 0;) {
        EndRecord record;
        if (!DecodeEndRecord(&tail[at], span - at, record))
            continue;
        if (record.directoryDisk != record.thisDisk || record.entriesOnDisk != record.totalEntries) {
            otherDisk = true;
            continue;
        }
        uint64_t recordPosition = tailStart + at;
        // Keeps the unsigned subtraction below from wrapping.
        if (record.directorySize > recordPosition)
            continue;
        uint64_t start = recordPosition - record.directorySize;
        if (record.directoryOffset > start)
            continue;
        if (record.totalEntries > 0) {
            uint8_t signature[4];
            if (source.ReadAt(start, signature, 4) != 4 || GetU32(signature) != kCentralHeaderSignature)
                continue;
        }
        m_end = record;
        // With the record at 1500, a directory size of 100 and a recorded offset of 1000, start is
        // 1400 and the shift 400.
        m_shift = start - record.directoryOffset;
        directoryStart = start;
        return UNZIP_OK;
    }
    return otherDisk ? UNZIP_UNEXPECTED_END : UNZIP_BAD_STRUCTURE;
}

int ZipDirectory::ReadEntries(ArchiveSource& source, uint64_t directoryStart)
{
    SourceReader reader(source, directoryStart, m_end.directorySize);
    m_entries.reserve(m_end.totalEntries);
    for (unsigned i = 0; i < m_end.totalEntries; ++i) {
        uint8_t fixed[kCentralHeaderSize];
        int result = reader.Read(fixed, sizeof fixed);
        // Running out of bytes here means that the entry count and the directory size disagree,
        // hence a structure error; other failures pass through unchanged.
        if (result != UNZIP_OK)
            return result == UNZIP_UNEXPECTED_END ? UNZIP_BAD_STRUCTURE : result;
        DirectoryEntry entry;
        if (!DecodeCentralHeader(fixed, sizeof fixed, entry.header))
            return UNZIP_BAD_STRUCTURE;
        entry.name.resize(entry.header.nameLength);
        result = reader.Read(entry.name.data(), entry.name.size());
        if (result == UNZIP_OK)
            result = reader.Skip(uint64_t(entry.header.extraLength) + entry.header.commentLength);
        if (result != UNZIP_OK)
            return result == UNZIP_UNEXPECTED_END ? UNZIP_BAD_STRUCTURE : result;
        m_entries.push_back(std::move(entry));
    }
    return UNZIP_OK;
}

uint64_t ZipDirectory::LocalHeaderPosition(const DirectoryEntry& entry) const
{
    uint64_t position = entry.header.localHeaderOffset;
    // Members on other disks keep their recorded offset, as the shift was measured on this disk
    // only.
    if (entry.header.diskNumber == m_end.thisDisk)
        position += m_shift;
    return position;
}

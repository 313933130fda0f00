/*
 * Locates the structures at the end of an archive from a buffer holding the file's last bytes.
 * SearchTailLength says how many bytes to read; the two finders scan that tail backwards and
 * return offsets in the whole file, not in the buffer. DirectoryBias then takes the end record
 * found and works out how far the stored offsets are shifted.
 */
#include "engine/archive/ArchiveSearch.h"

#include "zipformat/ByteOrder.h"
#include "zipformat/ZipRecords.h"

#include <algorithm>

uint64_t SearchTailLength(ArchiveSearch search, uint64_t fileLength)
{
    uint64_t reach = search == ArchiveSearch::Trailer ? kTrailerSearchReach : kEndRecordSearchReach;
    return std::min(fileLength, reach);
}

std::optional<uint64_t> FindKeenpackTrailer(const uint8_t* tail, size_t tailLength, uint64_t fileLength)
{
    if (fileLength < kKeenpackTrailerSize || tailLength > fileLength)
        return std::nullopt;
    uint64_t tailStart = fileLength - tailLength;
    uint64_t back = kKeenpackTrailerSize;
    for (;;)
    {
        // Clamped to 0, so the start of a short file is tried once before the loop gives up.
        uint64_t candidate = back < fileLength ? fileLength - back : 0;
        if (fileLength - candidate > kTrailerSearchReach || candidate < tailStart)
            return std::nullopt;
        const uint8_t* p = tail + (candidate - tailStart);
        if (fileLength - candidate >= kKeenpackTrailerSize && GetU32(p) == kKeenpackTrailerSignature)
            return candidate;
        if (candidate == 0)
            return std::nullopt;
        back += kTrailerCandidateStep;
    }
}

std::optional<uint64_t> FindEndRecord(const uint8_t* tail, size_t tailLength, uint64_t fileLength)
{
    if (tailLength < kEndRecordSize || tailLength > fileLength)
        return std::nullopt;
    uint64_t tailStart = fileLength - tailLength;
    uint64_t lowest = fileLength - SearchTailLength(ArchiveSearch::EndRecord, fileLength);
    lowest = std::max(lowest, tailStart);
    std::optional<uint64_t> firstHit;
    // Starts one too high because the test decrements: with a 22-byte record and a 100-byte file,
    // the first offset tried is 78. The lowest offset is still tried, even when it is 0.
    for (uint64_t at = fileLength - kEndRecordSize + 1; at-- > lowest;)
    {
        const uint8_t* p = tail + (at - tailStart);
        if (GetU32(p) != kEndRecordSignature)
            continue;
        uint64_t commentLength = GetU16(p + 20);
        if (at + kEndRecordSize + commentLength <= fileLength)
            return at;
        // Remembers the hit nearest the end whose comment runs past the file, used only if no
        // complete record turns up.
        if (!firstHit)
            firstHit = at;
    }
    return firstHit;
}

std::optional<uint64_t> DirectoryBias(uint64_t endRecordOffset, const EndRecord& e)
{
    // All-ones values mean that the real numbers stand in a ZIP64 record, so no bias can be
    // computed.
    if (e.totalEntries == 0xFFFF || e.entriesOnDisk == 0xFFFF || e.directorySize == 0xFFFFFFFF ||
        e.directoryOffset == 0xFFFFFFFF || e.thisDisk == 0xFFFF || e.directoryDisk == 0xFFFF)
        return std::nullopt;
    if (e.thisDisk != 0 || e.directoryDisk != 0)
        return 0;
    uint64_t end = static_cast<uint64_t>(e.directoryOffset) + e.directorySize;
    if (end > endRecordOffset)
        return std::nullopt;
    // The directory should end where the end record begins; the gap is the prefix. Offset 3000
    // plus size 1500 with the record at 5000 gives 500.
    return endRecordOffset - end;
}

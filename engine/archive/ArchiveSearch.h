// The two searches that recognise an archive from its end: the Keenpack
// trailer first, the end of central directory record otherwise. Both work on
// the last bytes of the file, which the caller reads: SearchTailLength says
// how many a search needs.
//
// Trailer: candidates at L-80, L-880, L-1680 ... (back by 800, clamped at 0),
// accepted when the 80 bytes there begin with the trailer signature; no
// candidate lies more than 40,000 bytes before the end.
//
// End record: the signature is looked for from the end of the file towards
// its start, as far back as a record with the longest comment can begin
// (22 + 65,535 bytes before the end), so every archive the writer makes is
// found. A hit whose comment would run past the end of the file is a
// signature inside a comment; it is passed over while a hit whose comment
// fits lies further back, and taken only when none does.
#pragma once

#include "zipformat/ZipRecords.h"

#include <cstddef>
#include <cstdint>
#include <optional>

constexpr uint64_t kTrailerSearchReach = 40000;
constexpr uint64_t kTrailerCandidateStep = 800;

enum class ArchiveSearch
{
    Trailer,
    EndRecord,
};

// How many bytes from the end of a file of fileLength bytes the search needs.
uint64_t SearchTailLength(ArchiveSearch search, uint64_t fileLength);

// tail holds the last tailLength bytes of a file of fileLength bytes (at least
// SearchTailLength of them). Each returns the file offset of what it found.
std::optional<uint64_t> FindKeenpackTrailer(const uint8_t* tail, size_t tailLength, uint64_t fileLength);
std::optional<uint64_t> FindEndRecord(const uint8_t* tail, size_t tailLength, uint64_t fileLength);

// The bytes in front of an archive in its file (a self-extractor stub): how
// much further on the directory of a one-disk archive lies than the end
// record at endRecordOffset says. 0 for a spanned set, whose offsets are
// those of other disks. None when the directory cannot lie before the end
// record: the record's values are the markers of a zip64 archive, or the
// directory would overlap the record.
std::optional<uint64_t> DirectoryBias(uint64_t endRecordOffset, const EndRecord& e);

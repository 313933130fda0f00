// The zip records and the searches that recognise an archive from its end,
// over an input taken as a whole archive file.
//
// Properties: each record decoder reads only the bytes it is given (the
// sanitizers see an exact-size copy), and what it takes encodes and decodes
// back to the same record (and to the same bytes for records without
// reserved bytes); each search finds what a plain scan of the whole file by
// its rule finds, on its signature and inside the file; a
// trailer that agrees with itself leads to lists that parse inside its block
// and encode back to what they parsed; the end record's directory bias and
// the central headers it leads to stay inside the file.
#include "FuzzCheck.h"

#include "engine/archive/ArchiveSearch.h"
#include "engine/archive/KeenpackBlock.h"
#include "zipformat/ByteOrder.h"
#include "zipformat/RecordCodecTable.h"
#include "zipformat/ZipRecords.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace {

void CheckRecordCodecs(const uint8_t* data, size_t size)
{
    for (const RecordCodec& c : RecordCodecs()) {
        size_t n = size < c.size + 4 ? size : c.size + 4;
        std::vector<uint8_t> in(data, data + n);
        std::vector<uint8_t> out(c.size), again(c.size);
        if (!c.reencode(in.data(), in.size(), out.data()))
            continue;
        FUZZ_CHECK(n >= c.size);
        FUZZ_CHECK(c.reencode(out.data(), out.size(), again.data()));
        FUZZ_CHECK(again == out);
        if (c.keepsEveryByte)
            FUZZ_CHECK(std::memcmp(out.data(), data, c.size) == 0);
    }
}

void CheckKeenpackBlock(const uint8_t* data, size_t size, uint64_t trailerOffset, const KeenpackTrailer& t)
{
    if (!KeenpackTrailerAgrees(t, trailerOffset) || t.blockOffset + uint64_t(4) > trailerOffset)
        return;
    const uint8_t* block = data + t.blockOffset;
    if (GetU32(block) != kKeenpackBlockSignature)
        return;
    size_t folderBytes = static_cast<size_t>(t.sourceRecordOffset - t.blockOffset - 4);
    std::vector<KeenpackFolderEntry> folders;
    size_t used = 0;
    if (ParseFolderList(block + 4, folderBytes, folders, used)) {
        FUZZ_CHECK(used <= folderBytes);
        std::vector<uint8_t> bytes;
        FUZZ_CHECK(AppendFolderList(folders, bytes));
        FUZZ_CHECK(bytes.size() == used && std::memcmp(bytes.data(), block + 4, used) == 0);
        KeenpackFoldersValid(folders);
    }
    std::vector<KeenpackSourceEntry> records;
    size_t recordBytes = static_cast<size_t>(trailerOffset - t.sourceRecordOffset);
    if (ParseSourceList(data + t.sourceRecordOffset, recordBytes, records, used))
        FUZZ_CHECK(used <= recordBytes);
}

// The trailer's rule scanned over the whole file: candidates 80, 880, 1680
// ... bytes before the end (the last one clamped at the file's start), no
// further back than the reach.
std::optional<uint64_t> ScanForTrailer(const uint8_t* data, size_t size)
{
    for (uint64_t back = kKeenpackTrailerSize; size >= kKeenpackTrailerSize; back += kTrailerCandidateStep) {
        uint64_t at = back < size ? size - back : 0;
        if (size - at > kTrailerSearchReach)
            return std::nullopt;
        if (size - at >= kKeenpackTrailerSize && GetU32(data + at) == kKeenpackTrailerSignature)
            return at;
        if (at == 0)
            return std::nullopt;
    }
    return std::nullopt;
}

// The end record's rule: the last signature whose comment fits in the file,
// else the last signature, within the reach of the longest comment.
std::optional<uint64_t> ScanForEndRecord(const uint8_t* data, size_t size)
{
    std::optional<uint64_t> fitting, last;
    for (uint64_t at = 0; at + kEndRecordSize <= size; ++at) {
        if (size - at > kEndRecordSearchReach || GetU32(data + at) != kEndRecordSignature)
            continue;
        last = at;
        if (at + kEndRecordSize + GetU16(data + at + 20) <= size)
            fitting = at;
    }
    return fitting ? fitting : last;
}

// The central directory as the archive reader walks it: fixed part, name,
// extra field (the Keenpack field among them), comment, and the local
// header it points at.
void WalkDirectory(const uint8_t* data, size_t size, uint64_t endOffset, const EndRecord& e)
{
    std::optional<uint64_t> bias = DirectoryBias(endOffset, e);
    if (!bias)
        return;
    FUZZ_CHECK(*bias <= endOffset);
    uint64_t position = e.directoryOffset + *bias;
    for (int entry = 0; entry < e.totalEntries && entry < 256; ++entry) {
        if (position > size || size - position < kCentralHeaderSize)
            return;
        CentralHeader h;
        if (!DecodeCentralHeader(data + position, kCentralHeaderSize, h))
            return;
        size_t variable = size_t(h.nameLength) + h.extraLength + h.commentLength;
        if (size - position - kCentralHeaderSize < variable)
            return;
        const uint8_t* extra = data + position + kCentralHeaderSize + h.nameLength;
        std::vector<uint8_t> extraCopy(extra, extra + h.extraLength);
        KeenpackExtraField x;
        DecodeKeenpackExtra(extraCopy.data(), extraCopy.size(), x);
        uint64_t local = uint64_t(h.localHeaderOffset) + *bias;
        LocalHeader l;
        if (local < size)
            DecodeLocalHeader(data + local, static_cast<size_t>(size - local), l);
        position += kCentralHeaderSize + variable;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckRecordCodecs(data, size);
    SetDiskFromVolumeLabel(std::string_view(reinterpret_cast<const char*>(data), size));

    uint64_t length = size;
    size_t trailerTail = static_cast<size_t>(SearchTailLength(ArchiveSearch::Trailer, length));
    std::optional<uint64_t> trailer = FindKeenpackTrailer(data + size - trailerTail, trailerTail, length);
    FUZZ_CHECK(trailer == ScanForTrailer(data, size));
    if (trailer) {
        FUZZ_CHECK(*trailer + kKeenpackTrailerSize <= length);
        KeenpackTrailer t;
        FUZZ_CHECK(DecodeKeenpackTrailer(data + *trailer, static_cast<size_t>(length - *trailer), t));
        CheckKeenpackBlock(data, size, *trailer, t);
    }

    size_t endTail = static_cast<size_t>(SearchTailLength(ArchiveSearch::EndRecord, length));
    std::optional<uint64_t> end = FindEndRecord(data + size - endTail, endTail, length);
    FUZZ_CHECK(end == ScanForEndRecord(data, size));
    if (end) {
        FUZZ_CHECK(*end + kEndRecordSize <= length);
        EndRecord e;
        FUZZ_CHECK(DecodeEndRecord(data + *end, static_cast<size_t>(length - *end), e));
        WalkDirectory(data, size, *end, e);
    }
    return 0;
}

/*
 * Converts the archive's records between structs and fixed byte layouts, one encoder and one
 * decoder for each record that is also read back. A pair uses the same offsets, so a layout change
 * has to be made on both sides or old and new data stop matching. Decoders test length and
 * signature or marker before they touch the output struct, so a false return leaves it as the
 * caller passed it. The header and end fields have helpers of their own because two records embed
 * each of those runs at different offsets. Volume labels and the comment limit are plain
 * calculations beside the codec.
 */
#include "zipformat/ZipRecords.h"

#include "zipformat/ByteOrder.h"

#include <cstdio>
#include <cstring>

namespace {

// The data size word of the "QX" field as written, and as older archives had it.
constexpr uint16_t kKeenpackExtraId = 0x5851;
// The bytes after the id and this word: 4 + 2 + 2 + 4 = 12, that is the 16-byte field less its
// first 4.
constexpr uint16_t kKeenpackExtraWord = 12;
constexpr uint16_t kKeenpackExtraOldWord = 0x0400;

// The length test must come first: it keeps GetU32 from reading past a short buffer. That works
// because each size passed in is at least 16, well above the four signature bytes.
bool HasSignature(const uint8_t* in, size_t available, size_t size, uint32_t signature)
{
    return available >= size && GetU32(in) == signature;
}

// Writes 26 bytes, the last field at 24 and 25. The local header puts them at 4 (4 + 26 = 30, its
// full size), the central header at 6, so its own fields resume at 32.
void EncodeHeaderFields(const HeaderFields& h, uint8_t* p)
{
    PutU16(p + 0, h.versionNeeded);
    PutU16(p + 2, h.flags);
    PutU16(p + 4, h.method);
    PutU16(p + 6, h.time);
    PutU16(p + 8, h.date);
    PutU32(p + 10, h.crc);
    PutU32(p + 14, h.compressedSize);
    PutU32(p + 18, h.uncompressedSize);
    PutU16(p + 22, h.nameLength);
    PutU16(p + 24, h.extraLength);
}

void DecodeHeaderFields(const uint8_t* p, HeaderFields& h)
{
    h.versionNeeded = GetU16(p + 0);
    h.flags = GetU16(p + 2);
    h.method = GetU16(p + 4);
    h.time = GetU16(p + 6);
    h.date = GetU16(p + 8);
    h.crc = GetU32(p + 10);
    h.compressedSize = GetU32(p + 14);
    h.uncompressedSize = GetU32(p + 18);
    h.nameLength = GetU16(p + 22);
    h.extraLength = GetU16(p + 24);
}

// Writes 18 bytes. The end record places them after its signature (4 + 18 = 22); the Keenpack
// trailer repeats them at 24, so its next field starts at 42.
void EncodeEndFields(const EndRecord& e, uint8_t* p)
{
    PutU16(p + 0, e.thisDisk);
    PutU16(p + 2, e.directoryDisk);
    PutU16(p + 4, e.entriesOnDisk);
    PutU16(p + 6, e.totalEntries);
    PutU32(p + 8, e.directorySize);
    PutU32(p + 12, e.directoryOffset);
    PutU16(p + 16, e.commentLength);
}

void DecodeEndFields(const uint8_t* p, EndRecord& e)
{
    e.thisDisk = GetU16(p + 0);
    e.directoryDisk = GetU16(p + 2);
    e.entriesOnDisk = GetU16(p + 4);
    e.totalEntries = GetU16(p + 6);
    e.directorySize = GetU32(p + 8);
    e.directoryOffset = GetU32(p + 12);
    e.commentLength = GetU16(p + 16);
}

} // namespace

void EncodeLocalHeader(const LocalHeader& h, uint8_t out[kLocalHeaderSize])
{
    PutU32(out + 0, kLocalHeaderSignature);
    EncodeHeaderFields(h, out + 4);
}

bool DecodeLocalHeader(const uint8_t* in, size_t available, LocalHeader& h)
{
    // A false result covers both a truncated buffer and a different record, so the caller cannot
    // tell the two apart from the return value.
    if (!HasSignature(in, available, kLocalHeaderSize, kLocalHeaderSignature))
        return false;
    DecodeHeaderFields(in + 4, h);
    return true;
}

void EncodeCentralHeader(const CentralHeader& h, uint8_t out[kCentralHeaderSize])
{
    PutU32(out + 0, kCentralHeaderSignature);
    PutU16(out + 4, h.versionMadeBy);
    // versionMadeBy sits between the signature and the shared fields, which is why they start at 6
    // here and at 4 in a local header.
    EncodeHeaderFields(h, out + 6);
    PutU16(out + 32, h.commentLength);
    PutU16(out + 34, h.diskNumber);
    PutU16(out + 36, h.internalAttributes);
    PutU32(out + 38, h.externalAttributes);
    PutU32(out + 42, h.localHeaderOffset);
}

bool DecodeCentralHeader(const uint8_t* in, size_t available, CentralHeader& h)
{
    if (!HasSignature(in, available, kCentralHeaderSize, kCentralHeaderSignature))
        return false;
    h.versionMadeBy = GetU16(in + 4);
    DecodeHeaderFields(in + 6, h);
    h.commentLength = GetU16(in + 32);
    h.diskNumber = GetU16(in + 34);
    h.internalAttributes = GetU16(in + 36);
    h.externalAttributes = GetU32(in + 38);
    h.localHeaderOffset = GetU32(in + 42);
    return true;
}

void EncodeDataDescriptor(const DataDescriptor& d, uint8_t out[kDataDescriptorSize])
{
    // The signature is always written, and the decoder insists on it: a 12-byte descriptor without
    // one is refused.
    PutU32(out + 0, kDataDescriptorSignature);
    PutU32(out + 4, d.crc);
    PutU32(out + 8, d.compressedSize);
    PutU32(out + 12, d.uncompressedSize);
}

bool DecodeDataDescriptor(const uint8_t* in, size_t available, DataDescriptor& d)
{
    if (!HasSignature(in, available, kDataDescriptorSize, kDataDescriptorSignature))
        return false;
    d.crc = GetU32(in + 4);
    d.compressedSize = GetU32(in + 8);
    d.uncompressedSize = GetU32(in + 12);
    return true;
}

void EncodeEndRecord(const EndRecord& e, uint8_t out[kEndRecordSize])
{
    PutU32(out + 0, kEndRecordSignature);
    EncodeEndFields(e, out + 4);
}

bool DecodeEndRecord(const uint8_t* in, size_t available, EndRecord& e)
{
    if (!HasSignature(in, available, kEndRecordSize, kEndRecordSignature))
        return false;
    DecodeEndFields(in + 4, e);
    return true;
}

void EncodeSpanMarker(uint8_t out[kSpanMarkerSize])
{
    // The marker has the same value as the data descriptor's signature, so only its position at
    // the start of the first disk tells them apart.
    PutU32(out, kSpanMarker);
}

void EncodeKeenpackExtra(const KeenpackExtraField& x, uint8_t out[kKeenpackExtraSize])
{
    PutU16(out + 0, kKeenpackExtraId);
    PutU16(out + 2, kKeenpackExtraWord);
    PutU32(out + 4, x.folderSerial);
    PutU16(out + 8, x.edition);
    PutU16(out + 10, x.optionWord);
    // These four bytes are written as zero and ignored by the decoder, but they count towards the
    // data size of 12.
    PutU32(out + 12, 0);
}

bool DecodeKeenpackExtra(const uint8_t* in, size_t available, KeenpackExtraField& x)
{
    if (available < kKeenpackExtraSize || GetU16(in) != kKeenpackExtraId)
        return false;
    // Both words stand for the same 16-byte layout, so the reads below do not depend on which one
    // was found. Any other word is refused even when the id matches.
    uint16_t word = GetU16(in + 2);
    if (word != kKeenpackExtraWord && word != kKeenpackExtraOldWord)
        return false;
    x.folderSerial = GetU32(in + 4);
    x.edition = GetU16(in + 8);
    x.optionWord = GetU16(in + 10);
    return true;
}

void EncodeKeenpackSourceBody(const KeenpackSourceBody& b, uint8_t out[kKeenpackSourceBodySize])
{
    // Byte 5 and bytes 22 to 38 get no value below, so the clearing is what makes them zero
    // instead of leftover buffer contents.
    std::memset(out, 0, kKeenpackSourceBodySize);
    out[0] = 1;
    PutU32(out + 1, b.optionWord);
    // The serials are signed; a baseSerial of -1 is stored as FF FF FF FF and the decoder's cast
    // turns it back into -1.
    PutU32(out + 6, static_cast<uint32_t>(b.folderSerial));
    PutU32(out + 10, static_cast<uint32_t>(b.baseSerial));
    PutU32(out + 14, 0xFFFFFFFF);
    PutU32(out + 18, b.nameLength);
    PutU32(out + 39, 0xFFFFFFFF);
}

bool DecodeKeenpackSourceBody(const uint8_t* in, size_t available, KeenpackSourceBody& b)
{
    if (available < kKeenpackSourceBodySize || in[0] != 1)
        return false;
    // The option word takes four bytes on disk but 16 bits in the struct, so the upper half is
    // dropped on reading. The words at 14 and 39 are not checked.
    b.optionWord = static_cast<uint16_t>(GetU32(in + 1));
    b.folderSerial = static_cast<int32_t>(GetU32(in + 6));
    b.baseSerial = static_cast<int32_t>(GetU32(in + 10));
    b.nameLength = GetU32(in + 18);
    return true;
}

void EncodeKeenpackTrailer(const KeenpackTrailer& t, uint8_t out[kKeenpackTrailerSize])
{
    // Bytes 4-5, 14-19 and 52-59 are not set below and stay zero through this call.
    std::memset(out, 0, kKeenpackTrailerSize);
    PutU32(out + 0, kKeenpackTrailerSignature);
    PutU16(out + 6, t.jobKind);
    PutU16(out + 8, t.archiveDate);
    PutU32(out + 10, t.optionWord);
    PutU32(out + 20, t.endRecordOffset);
    // Copies the end record's fields without its signature; t.end must be filled in before the
    // trailer is encoded.
    EncodeEndFields(t.end, out + 24);
    PutU16(out + 42, t.userCommentLength);
    PutU16(out + 44, t.userCommentDisk);
    PutU32(out + 46, t.userCommentOffset);
    PutU16(out + 50, t.keenpackDisk);
    PutU32(out + 60, t.folderCount);
    PutU32(out + 64, t.blockOffset);
    PutU32(out + 68, t.sourceRecordCount);
    PutU32(out + 72, t.sourceRecordOffset);
    PutU32(out + 76, t.keenpackLength);
}

bool DecodeKeenpackTrailer(const uint8_t* in, size_t available, KeenpackTrailer& t)
{
    if (!HasSignature(in, available, kKeenpackTrailerSize, kKeenpackTrailerSignature))
        return false;
    t.jobKind = GetU16(in + 6);
    t.archiveDate = GetU16(in + 8);
    // As in the source body, four bytes on disk are narrowed to the 16-bit option word.
    t.optionWord = static_cast<uint16_t>(GetU32(in + 10));
    t.endRecordOffset = GetU32(in + 20);
    DecodeEndFields(in + 24, t.end);
    t.userCommentLength = GetU16(in + 42);
    t.userCommentDisk = GetU16(in + 44);
    t.userCommentOffset = GetU32(in + 46);
    t.keenpackDisk = GetU16(in + 50);
    t.folderCount = GetU32(in + 60);
    t.blockOffset = GetU32(in + 64);
    t.sourceRecordCount = GetU32(in + 68);
    t.sourceRecordOffset = GetU32(in + 72);
    t.keenpackLength = GetU32(in + 76);
    return true;
}

std::string MakeVolumeLabel(int disk)
{
    // The text is 8 characters plus at least three digits; %03d pads but does not cut, so disk
    // 1000 gives "PKBACK# 1001", still well within 16 bytes.
    char label[16];
    std::snprintf(label, sizeof label, "PKBACK# %03d", disk + 1);
    return label;
}

std::optional<int> SetDiskFromVolumeLabel(std::string_view label)
{
    // At least 11 characters are needed, so "PKBACK# 12" is refused, while "PKBACK# 12 " with a
    // trailing blank names disk 11. The character at index 7 is skipped unchecked.
    if (label.size() <= 10 || label.substr(0, 7) != "PKBACK#")
        return std::nullopt;
    // The digits after the blank; disk numbers are 16-bit on disk.
    int number = 0;
    size_t i = 8;
    for (; i < label.size() && label[i] >= '0' && label[i] <= '9'; ++i)
    {
        // The limit is tested after each digit, so number is at most 65535 before the next
        // multiplication and a long run of digits cannot overflow the int.
        number = number * 10 + (label[i] - '0');
        if (number > 0xFFFF)
            return std::nullopt;
    }
    size_t end = i;
    while (end < label.size() && label[end] == ' ')
        ++end;
    // i == 8 means no digit was found, and end short of the size means something other than blanks
    // follows. Zero is refused because the result would be disk -1.
    if (i == 8 || end != label.size() || number == 0)
        return std::nullopt;
    return number - 1;
}

bool CommentFits(uint64_t userCommentLength, uint64_t keenpackLength)
{
    // The sum is made in 64 bits, so two large 32-bit lengths do not wrap to a small one. A user
    // comment of 100 bytes leaves room for 65435 bytes of Keenpack data.
    return userCommentLength + keenpackLength <= kMaxCommentLength;
}

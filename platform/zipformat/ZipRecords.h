// The records of an archive, the one codec that the archive writer and
// reader and the unzip library share: PKZIP 2.0 headers, data descriptor and
// end record, the spanning marker and the set's volume labels, and the
// Keenpack additions (the "QX" extra field, the source-record body and the
// 80-byte trailer). Plain functions over bytes, no file I/O and nothing but
// the standard library; every field little-endian and written one by one.
//
// Decoders take the bytes available and return false when there are too few
// or the signature is wrong; they never read past the count given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Signatures as u32 values (bytes 50 4B ...).
constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr uint32_t kEndRecordSignature = 0x06054B50;
constexpr uint32_t kDataDescriptorSignature = 0x08074B50;
// The first four bytes of the first disk of a spanned set.
constexpr uint32_t kSpanMarker = 0x08074B50;
constexpr uint32_t kKeenpackBlockSignature = 0x5851001A;
constexpr uint32_t kKeenpackTrailerSignature = 0x01025851;

constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kDataDescriptorSize = 16;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kSpanMarkerSize = 4;
constexpr size_t kKeenpackExtraSize = 16;
constexpr size_t kKeenpackSourceBodySize = 43;
constexpr size_t kKeenpackTrailerSize = 80;
// The traditional encryption header in front of an encrypted member's data.
constexpr size_t kEncryptionHeaderSize = 12;

// The end-record comment (user comment and Keenpack data block together) has
// a 16-bit length.
constexpr uint32_t kMaxCommentLength = 0xFFFF;
// So an end record begins at most this many bytes before the end of its file.
constexpr uint64_t kEndRecordSearchReach = kEndRecordSize + kMaxCommentLength;

// General-purpose flag bits.
constexpr uint16_t kFlagEncrypted = 0x0001;
constexpr uint16_t kFlagMaximum = 0x0002;     // deflate level above 7
constexpr uint16_t kFlagFast = 0x0004;        // deflate level 2 or lower
constexpr uint16_t kFlagDescriptor = 0x0008;  // sizes and CRC in a data descriptor
constexpr uint16_t kFlagStrongEncryption = 0x0040;
constexpr uint16_t kFlagUtf8Name = 0x0800;

constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;
constexpr uint16_t kMethodAes = 99;  // WinZip's AES, which nothing here reads
constexpr uint16_t kVersionStored = 10;
constexpr uint16_t kVersionDeflated = 20;

// DOS attribute bits in the low byte of a central header's external attributes.
constexpr uint32_t kAttributeVolumeLabel = 0x08;
constexpr uint32_t kAttributeFolder = 0x10;

// The writer's limit: no member is added once the write position reaches it.
constexpr uint64_t kMaxArchiveOffset = 0xFFFFF001;

// The fields that local and central headers share, in the same order in both.
struct HeaderFields
{
    uint16_t versionNeeded = 0;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint16_t time = 0;
    uint16_t date = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;
};

struct LocalHeader : HeaderFields
{
};

struct CentralHeader : HeaderFields
{
    uint16_t versionMadeBy = 0;
    uint16_t commentLength = 0;
    uint16_t diskNumber = 0;
    uint16_t internalAttributes = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0;
};

struct DataDescriptor
{
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
};

struct EndRecord
{
    uint16_t thisDisk = 0;
    uint16_t directoryDisk = 0;
    uint16_t entriesOnDisk = 0;
    uint16_t totalEntries = 0;
    uint32_t directorySize = 0;
    uint32_t directoryOffset = 0;
    uint16_t commentLength = 0;
};

// The 16-byte "QX" extra field of every member when Keenpack is on.
struct KeenpackExtraField
{
    uint32_t folderSerial = 0;   // position of the source folder in the folder list
    uint16_t edition = 0;        // 0 the current edition, 1 or more older ones
    uint16_t optionWord = 0;
};

// The 43-byte body of a Keenpack source record; its NUL-terminated name
// (nameLength bytes, NUL included) follows on disk.
struct KeenpackSourceBody
{
    uint16_t optionWord = 0;
    int32_t folderSerial = 0;
    int32_t baseSerial = -1;     // -1: member paths are not made relative
    uint32_t nameLength = 0;
};

// The last 80 bytes of an archive with Keenpack data.
struct KeenpackTrailer
{
    uint16_t jobKind = 0;
    uint16_t archiveDate = 0;
    uint16_t optionWord = 0;
    uint32_t endRecordOffset = 0;
    EndRecord end;               // fields 24-40: disks, entries, directory, comment length
    uint16_t userCommentLength = 0;
    uint16_t userCommentDisk = 0;
    uint32_t userCommentOffset = 0;
    uint16_t keenpackDisk = 0;
    uint32_t folderCount = 0;
    uint32_t blockOffset = 0;    // the block's signature; the folder list starts 4 bytes later
    uint32_t sourceRecordCount = 0;
    uint32_t sourceRecordOffset = 0;
    uint32_t keenpackLength = 0; // signature, both lists and the trailer
};

void EncodeLocalHeader(const LocalHeader& h, uint8_t out[kLocalHeaderSize]);
bool DecodeLocalHeader(const uint8_t* in, size_t available, LocalHeader& h);

void EncodeCentralHeader(const CentralHeader& h, uint8_t out[kCentralHeaderSize]);
bool DecodeCentralHeader(const uint8_t* in, size_t available, CentralHeader& h);

void EncodeDataDescriptor(const DataDescriptor& d, uint8_t out[kDataDescriptorSize]);
bool DecodeDataDescriptor(const uint8_t* in, size_t available, DataDescriptor& d);

void EncodeEndRecord(const EndRecord& e, uint8_t out[kEndRecordSize]);
bool DecodeEndRecord(const uint8_t* in, size_t available, EndRecord& e);

void EncodeSpanMarker(uint8_t out[kSpanMarkerSize]);

// Written with the data size word 12 (51 58 0C 00), which other zip tools
// check; read with 12 or the word 0x0400 (51 58 00 04) of older archives.
void EncodeKeenpackExtra(const KeenpackExtraField& x, uint8_t out[kKeenpackExtraSize]);
bool DecodeKeenpackExtra(const uint8_t* in, size_t available, KeenpackExtraField& x);

void EncodeKeenpackSourceBody(const KeenpackSourceBody& b, uint8_t out[kKeenpackSourceBodySize]);
// False when the record marker is not 1 (a 0 there ends a list).
bool DecodeKeenpackSourceBody(const uint8_t* in, size_t available, KeenpackSourceBody& b);

void EncodeKeenpackTrailer(const KeenpackTrailer& t, uint8_t out[kKeenpackTrailerSize]);
bool DecodeKeenpackTrailer(const uint8_t* in, size_t available, KeenpackTrailer& t);

// The volume label of a disk of a spanned set: "PKBACK# " and the 1-based
// disk number in three digits ("PKBACK# 001" for disk 0).
std::string MakeVolumeLabel(int disk);
// The 0-based disk a set label names: longer than 10 characters, "PKBACK#"
// and one more character (the blank), the 1-based number in digits, and
// nothing but blanks after them.
// None for any other label ("PKBACK# 000" included); the engine reads those
// as disk 0, the unzip library as no disk.
std::optional<int> SetDiskFromVolumeLabel(std::string_view label);

// True when the user comment and the Keenpack block fit in the end record's
// 16-bit comment length together.
bool CommentFits(uint64_t userCommentLength, uint64_t keenpackLength);

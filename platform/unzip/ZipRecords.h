// The zip records the library reads, parsed field by field (little-endian),
// never by casting structs: the end of central directory record, the central
// header and the local header. Each parser checks its signature.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zip {

constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr uint32_t kEndRecordSignature = 0x06054b50;

constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kEncryptionHeaderSize = 12;
// An end record is followed by at most a 16-bit comment.
constexpr size_t kEndRecordSearchSpan = kEndRecordSize + 0xffff;

constexpr uint16_t kFlagEncrypted = 0x0001;
constexpr uint16_t kFlagDataDescriptor = 0x0008;
constexpr uint16_t kFlagStrongEncryption = 0x0040;
constexpr uint16_t kFlagUtf8Name = 0x0800;

constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;
constexpr uint16_t kMethodAes = 99;  // WinZip's AES: encryption the library does not read

constexpr uint32_t kAttributeVolumeLabel = 0x08;
constexpr uint32_t kAttributeFolder = 0x10;

inline uint16_t ReadLE16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t ReadLE32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

struct EndRecord {
    uint16_t thisDisk = 0;
    uint16_t directoryDisk = 0;
    uint16_t entriesOnDisk = 0;
    uint16_t totalEntries = 0;
    uint32_t directorySize = 0;
    uint32_t directoryOffset = 0;
    uint16_t commentLength = 0;
};

// The fields that the local and the central header share, in the same order
// (from offset 4 of a local header, from offset 6 of a central header).
struct MemberFields {
    uint16_t versionNeeded = 0;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint16_t dosTime = 0;
    uint16_t dosDate = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;
};

struct LocalHeader : MemberFields {};

struct CentralHeader : MemberFields {
    uint16_t versionMadeBy = 0;
    uint16_t commentLength = 0;
    uint16_t disk = 0;
    uint16_t internalAttributes = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0;
};

// Each takes the record's fixed part (kEndRecordSize, kCentralHeaderSize,
// kLocalHeaderSize bytes); false when the signature is not there.
bool ParseEndRecord(const uint8_t* bytes, EndRecord& record);
bool ParseCentralHeader(const uint8_t* bytes, CentralHeader& header);
bool ParseLocalHeader(const uint8_t* bytes, LocalHeader& header);

}  // namespace zip

// The disk number (from 0) that a spanned set's volume label names: "PKBACK# 003"
// is disk 2. -1 for any other label: it must be longer than 10 characters and
// begin with "PKBACK#".
int DiskFromVolumeLabel(const char* label);

// Builds zip archives in memory for the tests, with knobs for the cases that
// tools do not make: hostile sizes and offsets, raw streams, prefixes, disks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FixtureMember {
    std::string name;
    std::string data;               // plain content
    uint16_t method = 8;            // 8 deflated by zlib, 0 stored; others store data as it is
    std::string password;           // traditional encryption when not empty
    bool descriptor = false;        // flag bit 3: zeros in the local header, a data descriptor after
    uint16_t dosDate = 0x5a21;      // 2025-01-01
    uint16_t dosTime = 0x6000;      // 12:00:00
    uint16_t internalAttributes = 0;
    uint32_t externalAttributes = 0;
    uint16_t disk = 0;
    uint16_t versionMadeBy = 20;    // high byte the system: 0 MS-DOS, 3 Unix
    uint16_t extraFlags = 0;        // added to the flags that the knobs above set
    std::string localExtra;         // the local header's extra field (central has none)
    std::optional<std::string> raw; // the member's data bytes as they stand (method kept)
    std::optional<uint32_t> crc, compressedSize, uncompressedSize, localOffset;
};

// A member with the given name, content and method, the rest as above.
FixtureMember Member(const std::string& name, const std::string& data, uint16_t method = 8);

struct ZipFixture {
    std::vector<FixtureMember> members;
    std::string comment;
    std::string prefix;             // bytes in front (a self-extractor stub)
    bool prefixInOffsets = false;   // offsets count the prefix (as "zip -A" leaves them)
    uint16_t thisDisk = 0;          // end record's disk (directory there too)
    std::optional<uint16_t> totalEntries;
    std::optional<uint32_t> directoryOffset, directorySize;
};

struct ZipLayout {
    std::vector<uint64_t> localOffsets;  // file positions of the local headers
    std::vector<uint64_t> dataOffsets;   // of the members' data
    uint64_t directoryOffset = 0;
    uint64_t endRecordOffset = 0;
};

std::vector<uint8_t> BuildZip(const ZipFixture& fixture, ZipLayout* layout = nullptr);

// A raw deflate stream of data (zlib, level 6).
std::string Deflate(const std::string& data);

uint32_t Crc32(const std::string& data);

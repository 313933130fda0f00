// The catalogue's record of a file, 76 bytes, in the file block of a
// CComputerDoc; records refer to each other by index, -1 meaning none.
#pragma once

#include <cstdint>

#include <windows.h>

#pragma pack(push, 1)
// The leading part of the system's find data, as the listing returned it.
struct FindDataHead
{
    uint32_t attributes;
    FILETIME creationTime;
    FILETIME lastAccessTime;
    FILETIME lastWriteTime;
    uint32_t sizeHigh;
    uint32_t sizeLow;
    uint32_t reserved0;
    uint32_t reserved1;
};

struct FileRecord
{
    int32_t next;
    int32_t prev;
    int32_t folder;       // the owning folder node; -1 when free
    FindDataHead findData;
    int32_t nameOffset;   // in the name pool; -1 when free
    uint16_t dosDate;     // last write, local time
    uint16_t dosTime;
    uint32_t size;        // low 32 bits
    uint8_t attributes;   // low byte
    uint8_t extOffset;    // just behind the last '.', or the name's length
    uint8_t kind;         // ItemKind: 5, 6 or 7
    uint8_t flags;        // FR_MATCHED, FN_SEEN
    int32_t member;       // matched archive member (Keenpack classification)
};
#pragma pack(pop)

// FileRecord::flags besides FN_SEEN.
constexpr uint8_t FR_MATCHED = 0x01;

static_assert(sizeof(FindDataHead) == 44, "the find data's leading part is 44 bytes");
static_assert(sizeof(FileRecord) == 76, "FileRecord is 76 bytes");

// One member of an open archive, a record of CZipDoc's member table. The
// table is a movable block addressed by index (-1 = none); free records are
// chained through next and prev. Names live in the document's pool.
#pragma once

#include "zipformat/ZipRecords.h"

#include <cstdint>

// The fields a write run may change, saved before it and put back when it is
// cancelled.
struct MemberSavedHeader
{
    uint16_t versionNeeded = 0;   // kept with the flags, so that an old
    uint16_t flags = 0;           //   edition's entry describes its own data
    uint16_t method = 0;
    uint16_t time = 0;
    uint16_t date = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint16_t disk = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0;
};

// Puts the saved fields into a header.
inline void ApplySavedHeader(CentralHeader& c, const MemberSavedHeader& s)
{
    c.versionNeeded = s.versionNeeded;
    c.flags = s.flags;
    c.method = s.method;
    c.time = s.time;
    c.date = s.date;
    c.crc = s.crc;
    c.compressedSize = s.compressedSize;
    c.uncompressedSize = s.uncompressedSize;
    c.diskNumber = s.disk;
    c.externalAttributes = s.externalAttributes;
    c.localHeaderOffset = s.localHeaderOffset;
}

// Processing marks.
enum MemberMark : int32_t
{
    MM_NONE = 0,
    MM_KEEP = 1,         // stays in the archive / written
    MM_SELECTED = 2,
    MM_DELETE = 3,
    MM_SOURCE_FAILED = 4,
};

struct ArchiveMember
{
    int32_t next;
    int32_t prev;
    // The central-header fields from "version made by" to the local-header
    // offset. For an archive behind a prefix (a self-extractor stub) the
    // offset is the member's offset in the file.
    CentralHeader central;
    uint32_t name;          // pool offset of the full name as stored
    uint32_t folderPart;    // pool offsets of the cleaned name split at its
    uint32_t filePart;      //   last backslash
    uint16_t extension;     // index of the last '.' in the file part, or its length
    int32_t mark;           // MemberMark
    int32_t catalogueFolder;
    int32_t catalogueFile;
    uint16_t optionWord;
    int32_t number;         // position in the central directory as read; -1 for added members
    int32_t sourceFolder;   // node of the embedded source tree; -1 = no Keenpack data
    int32_t newSourceFolder;
    int32_t status;         // KeenpackStatus
    uint16_t edition;
    uint8_t editionMark;
    MemberSavedHeader saved;
    char* tempCopy;         // paths of copies extracted for opening, deleted with the document
    char* tempCopy2;
};

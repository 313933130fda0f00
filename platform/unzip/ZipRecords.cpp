/*
 * Decodes zip records from raw bytes at fixed offsets and reads a disk number out of a volume
 * label. Each parser compares the signature before it stores anything, so a false return leaves
 * the caller's struct untouched. No length is checked: the caller must supply the whole fixed
 * part.
 */
#include "ZipRecords.h"

#include <cstdlib>
#include <cstring>

namespace zip {

bool ParseEndRecord(const uint8_t* p, EndRecord& r)
{
    if (ReadLE32(p) != kEndRecordSignature)
        return false;
    r.thisDisk = ReadLE16(p + 4);
    r.directoryDisk = ReadLE16(p + 6);
    r.entriesOnDisk = ReadLE16(p + 8);
    r.totalEntries = ReadLE16(p + 10);
    r.directorySize = ReadLE32(p + 12);
    r.directoryOffset = ReadLE32(p + 16);
    r.commentLength = ReadLE16(p + 20);
    return true;
}

namespace {

// The 26 bytes of MemberFields.
void ParseMemberFields(const uint8_t* p, MemberFields& f)
{
    f.versionNeeded = ReadLE16(p);
    f.flags = ReadLE16(p + 2);
    f.method = ReadLE16(p + 4);
    f.dosTime = ReadLE16(p + 6);
    f.dosDate = ReadLE16(p + 8);
    f.crc = ReadLE32(p + 10);
    f.compressedSize = ReadLE32(p + 14);
    f.uncompressedSize = ReadLE32(p + 18);
    f.nameLength = ReadLE16(p + 22);
    f.extraLength = ReadLE16(p + 24);
}

}  // namespace

bool ParseCentralHeader(const uint8_t* p, CentralHeader& h)
{
    if (ReadLE32(p) != kCentralHeaderSignature)
        return false;
    h.versionMadeBy = ReadLE16(p + 4);
    // The shared fields take 26 bytes, 6 to 31, so the comment length follows at 32.
    ParseMemberFields(p + 6, h);
    h.commentLength = ReadLE16(p + 32);
    h.disk = ReadLE16(p + 34);
    h.internalAttributes = ReadLE16(p + 36);
    h.externalAttributes = ReadLE32(p + 38);
    h.localHeaderOffset = ReadLE32(p + 42);
    return true;
}

bool ParseLocalHeader(const uint8_t* p, LocalHeader& h)
{
    if (ReadLE32(p) != kLocalHeaderSignature)
        return false;
    ParseMemberFields(p + 4, h);
    return true;
}

}  // namespace zip

int DiskFromVolumeLabel(const char* label)
{
    // For "PKBACK# 003" the length is 11, the space is found at index 7, atoi gives 3 and the
    // result is 2.
    if (std::strlen(label) <= 10 || std::strncmp(label, "PKBACK#", 7) != 0)
        return -1;
    const char* number = std::strchr(label + 7, ' ');
    if (!number)
        return -1;
    int disk = std::atoi(number + 1);
    // atoi gives 0 when no digits follow the space, which ends as -1 here.
    return disk >= 1 ? disk - 1 : -1;
}

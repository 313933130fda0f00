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

bool ParseCentralHeader(const uint8_t* p, CentralHeader& h)
{
    if (ReadLE32(p) != kCentralHeaderSignature)
        return false;
    h.versionMadeBy = ReadLE16(p + 4);
    h.versionNeeded = ReadLE16(p + 6);
    h.flags = ReadLE16(p + 8);
    h.method = ReadLE16(p + 10);
    h.dosTime = ReadLE16(p + 12);
    h.dosDate = ReadLE16(p + 14);
    h.crc = ReadLE32(p + 16);
    h.compressedSize = ReadLE32(p + 20);
    h.uncompressedSize = ReadLE32(p + 24);
    h.nameLength = ReadLE16(p + 28);
    h.extraLength = ReadLE16(p + 30);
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
    h.versionNeeded = ReadLE16(p + 4);
    h.flags = ReadLE16(p + 6);
    h.method = ReadLE16(p + 8);
    h.dosTime = ReadLE16(p + 10);
    h.dosDate = ReadLE16(p + 12);
    h.crc = ReadLE32(p + 14);
    h.compressedSize = ReadLE32(p + 18);
    h.uncompressedSize = ReadLE32(p + 22);
    h.nameLength = ReadLE16(p + 26);
    h.extraLength = ReadLE16(p + 28);
    return true;
}

}  // namespace zip

int DiskFromVolumeLabel(const char* label)
{
    if (std::strlen(label) <= 10 || std::strncmp(label, "PKBACK#", 7) != 0)
        return -1;
    const char* number = std::strchr(label + 7, ' ');
    if (!number)
        return -1;
    int disk = std::atoi(number + 1);
    return disk >= 1 ? disk - 1 : -1;
}

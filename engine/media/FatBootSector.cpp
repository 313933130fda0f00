/*
 * Decodes the boot sector of a FAT12 or FAT16 volume and checks that its layout is consistent. The
 * parser copies the raw fields first, then tests them, and sets the type last, so a sector
 * rejected midway comes back with fields filled in but its type left at the default. The sector
 * helpers work from those fields alone.
 */
#include "engine/media/FatBootSector.h"

#include "zipformat/ByteOrder.h"

namespace
{
// Cluster counts at which the FAT layout moves to wider entries.
constexpr uint32_t kFat16MinClusters = 4085;
constexpr uint32_t kFat32MinClusters = 65525;
constexpr uint32_t kDirectoryEntrySize = 32;

bool IsPowerOfTwo(uint32_t n)
{
    return n != 0 && (n & (n - 1)) == 0;
}
}

uint32_t FatBootSector::RootSectors() const
{
    if (bytesPerSector == 0)
        return 0;
    // Rounds up to whole sectors: 224 entries of 32 bytes are 7168 bytes, 14 sectors of 512.
    return (uint32_t(rootEntries) * kDirectoryEntrySize + bytesPerSector - 1) / bytesPerSector;
}

uint32_t FatBootSector::FirstRootSector() const
{
    return uint32_t(reservedSectors) + uint32_t(fatCount) * sectorsPerFat;
}

FatBootSector ParseFatBootSector(const uint8_t* sector, size_t size)
{
    FatBootSector boot;
    if (sector == nullptr || size < FatBootSector::kSize)
        return boot;
    boot.bytesPerSector = GetU16(sector + 11);
    boot.sectorsPerCluster = sector[13];
    boot.reservedSectors = GetU16(sector + 14);
    boot.fatCount = sector[16];
    boot.rootEntries = GetU16(sector + 17);
    boot.totalSectors = GetU16(sector + 19);
    // A zero 16-bit count means that the total is in the 32-bit field.
    if (boot.totalSectors == 0)
        boot.totalSectors = GetU32(sector + 32);
    boot.sectorsPerFat = GetU16(sector + 22);

    const bool signature = sector[510] == 0x55 && sector[511] == 0xAA;
    const bool jump = sector[0] == 0xEB || sector[0] == 0xE9;
    // Refusing zero sectors per cluster here also protects the division below.
    if (!signature || !jump || boot.bytesPerSector != FatBootSector::kSize ||
        !IsPowerOfTwo(boot.sectorsPerCluster) || boot.reservedSectors == 0 || boot.fatCount == 0 ||
        boot.sectorsPerFat == 0 || boot.rootEntries == 0)
        return boot;
    const uint32_t dataStart = boot.FirstDataSector();
    // Without this test the unsigned subtraction below could wrap.
    if (boot.totalSectors <= dataStart)
        return boot;
    boot.clusterCount = (boot.totalSectors - dataStart) / boot.sectorsPerCluster;
    if (boot.clusterCount == 0 || boot.clusterCount >= kFat32MinClusters)
        return boot;
    const FatType type = boot.clusterCount < kFat16MinClusters ? FatType::fat12 : FatType::fat16;
    // Entries 0 and 1 are reserved; clusters are numbered from 2.
    const uint64_t entries = uint64_t(boot.clusterCount) + 2;
    const uint64_t fatBytes = uint64_t(boot.sectorsPerFat) * boot.bytesPerSector;
    // FAT12 packs two entries into three bytes, rounded up: 2849 entries need 4274 bytes.
    const uint64_t needed = type == FatType::fat12 ? (entries * 3 + 1) / 2 : entries * 2;
    if (needed > fatBytes)
        return boot;
    boot.type = type;
    return boot;
}

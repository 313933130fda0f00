/*
 * Builds a complete FAT disk image in memory from a short geometry record. The boot sector is
 * written first and then parsed, and the parsed layout decides where the tables, root directory
 * and data go. The result also lists the bad clusters, so that tests can compare against them.
 */
#include "FatImage.h"

#include "engine/media/FatTable.h"
#include "zipformat/ByteOrder.h"

#include <cstring>

const FatGeometry kFloppy144 = {"Floppy144", 2880, 1, 1, 2, 224, 9, 0xF0};
// 4,400 sectors less 1 reserved, 36 for two tables and 32 for the root leave 4,331 clusters, just
// above the 4,085 where FAT16 begins.
const FatGeometry kSmallFat16 = {"SmallFat16", 4400, 1, 1, 2, 512, 18, 0xF8};

namespace
{
// The name is exactly 11 characters, padded with spaces and without a dot; a shorter string would
// be read past its end.
void PutDirectoryEntry(uint8_t* entry, const char* name11, uint8_t attributes, uint16_t cluster, uint32_t size)
{
    std::memcpy(entry, name11, 11);
    entry[11] = attributes;
    PutU16(entry + 26, cluster);
    PutU32(entry + 28, size);
}
}

FatImage MakeFatImage(const FatGeometry& g)
{
    FatImage image;
    image.bytes.assign(size_t(g.totalSectors) * 512, 0);
    uint8_t* boot = image.Sector(0);
    const uint8_t jump[] = {0xEB, 0x3C, 0x90};
    std::memcpy(boot, jump, sizeof jump);
    std::memcpy(boot + 3, "QMXTEST ", 8);
    PutU16(boot + 11, 512);
    boot[13] = g.sectorsPerCluster;
    PutU16(boot + 14, g.reservedSectors);
    boot[16] = g.fatCount;
    PutU16(boot + 17, g.rootEntries);
    PutU16(boot + 19, static_cast<uint16_t>(g.totalSectors));
    boot[21] = g.mediaByte;
    PutU16(boot + 22, g.sectorsPerFat);
    boot[510] = 0x55;
    boot[511] = 0xAA;
    image.boot = ParseFatBootSector(boot, 512);
    const FatType type = image.boot.type;
    const uint32_t clusters = image.boot.clusterCount;

    std::vector<uint8_t> fat(size_t(g.sectorsPerFat) * 512, 0);
    const uint32_t endMark = type == FatType::fat12 ? 0xFFF : 0xFFFF;
    // Entry 0 repeats the media byte below set high bits: 0xFF0 for the floppy, 0xFFF8 for the
    // FAT16 disk.
    SetFatEntry(fat.data(), 0, type, (endMark & ~0xFFu) | g.mediaByte);
    SetFatEntry(fat.data(), 1, type, endMark);
    // Links clusters 2 to 40 into one chain of 39, which matches the size of 39 * 512 given to the
    // SET entry below.
    for (uint32_t cluster = 2; cluster < 40; ++cluster)
        SetFatEntry(fat.data(), cluster, type, cluster + 1);
    SetFatEntry(fat.data(), 40, type, endMark);
    // Bad marks at the start, across the first piece boundary (entry 1,024
    // in FAT12, 768 in FAT16) and on the last cluster.
    image.badClusters = {42, 767, 768, 1023, 1024, 1025, clusters + 1};
    for (uint32_t cluster : image.badClusters)
        SetFatEntry(fat.data(), cluster, type, FatBadClusterMark(type));
    for (uint32_t cluster = 100; cluster < clusters + 1; cluster += 97)
        if (GetFatEntry(fat.data(), cluster, type) == 0)
            SetFatEntry(fat.data(), cluster, type, endMark);
    // Entries after the last cluster are no cluster's: a format leaves them.
    for (uint32_t entry = clusters + 2; entry < FatEntriesIn(fat.size(), type); ++entry)
        SetFatEntry(fat.data(), entry, type, 0x123);
    for (uint32_t copy = 0; copy < g.fatCount; ++copy)
        std::memcpy(image.Sector(image.boot.FirstFatSector() + copy * g.sectorsPerFat), fat.data(), fat.size());

    uint8_t* root = image.Sector(image.boot.FirstRootSector());
    PutDirectoryEntry(root, "PKBACK# 002", 0x08, 0, 0);
    PutDirectoryEntry(root + 32, "SET     ZIP", 0x20, 2, 39 * 512);
    // Offset 480 is the last 32-byte entry of the last root sector, so code that clears or reads
    // too little of the root is noticed.
    PutDirectoryEntry(image.Sector(image.boot.FirstRootSector() + image.boot.RootSectors() - 1) + 480,
                      "LAST    TXT", 0x20, 0, 0);

    // Fills the data area with a pattern, so that sectors overwritten later can be told from
    // untouched ones.
    for (size_t i = size_t(image.boot.FirstDataSector()) * 512; i < image.bytes.size(); ++i)
        image.bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    return image;
}

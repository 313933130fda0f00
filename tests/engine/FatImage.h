// Small FAT12 and FAT16 volume images made by the tests: a boot sector, FATs
// with a chained file, bad-cluster marks and set slack after the last
// cluster, a root directory with a label and a file, and a data area full of
// a pattern.
#pragma once

#include "engine/media/FatBootSector.h"

#include <cstdint>
#include <string>
#include <vector>

struct FatGeometry
{
    const char* name;
    uint32_t totalSectors;
    uint8_t sectorsPerCluster;
    uint16_t reservedSectors;
    uint8_t fatCount;
    uint16_t rootEntries;
    uint16_t sectorsPerFat;
    uint8_t mediaByte;
};

// A 1.44 MB floppy (FAT12, 2,847 clusters) and a 2.2 MB FAT16 volume of
// 4,331 clusters, just above the FAT12 bound.
extern const FatGeometry kFloppy144;
extern const FatGeometry kSmallFat16;

struct FatImage
{
    std::vector<uint8_t> bytes;
    FatBootSector boot;                 // parsed back from the image
    std::vector<uint32_t> badClusters;  // marked bad in every FAT copy

    uint8_t* Sector(uint32_t sector) { return bytes.data() + size_t(sector) * 512; }
    const uint8_t* Sector(uint32_t sector) const { return bytes.data() + size_t(sector) * 512; }
    // FAT copy number copy, as one table.
    const uint8_t* Fat(uint32_t copy) const { return Sector(boot.FirstFatSector() + copy * boot.sectorsPerFat); }
    std::string AsString() const { return std::string(bytes.begin(), bytes.end()); }
};

FatImage MakeFatImage(const FatGeometry& geometry);

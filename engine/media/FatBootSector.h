// The fields of a FAT volume's boot sector (sector 0) that a quick format
// needs, read from the BIOS parameter block field by field, and the FAT type
// they give.
//
// The type follows from the count of data clusters, as the FAT layout
// defines it: fewer than 4,085 clusters is FAT12, fewer than 65,525 FAT16,
// more FAT32. Only FAT12 and FAT16 have the fixed root directory and the
// 16-bit FAT size that a quick format clears; anything else is refused.
#pragma once

#include <cstddef>
#include <cstdint>

enum class FatType
{
    none,     // not a boot sector of a FAT12 or FAT16 volume
    fat12,
    fat16,
};

struct FatBootSector
{
    static constexpr size_t kSize = 512;

    uint16_t bytesPerSector = 0;      // offset 11
    uint8_t sectorsPerCluster = 0;    // 13
    uint16_t reservedSectors = 0;     // 14
    uint8_t fatCount = 0;             // 16
    uint16_t rootEntries = 0;         // 17
    uint32_t totalSectors = 0;        // 19 (u16), or 32 (u32) when that is 0
    uint16_t sectorsPerFat = 0;       // 22
    uint32_t clusterCount = 0;        // data clusters, from the fields above
    FatType type = FatType::none;

    // Sectors of the root directory (32 bytes an entry).
    uint32_t RootSectors() const;
    uint32_t FirstFatSector() const { return reservedSectors; }
    uint32_t FirstRootSector() const;
    uint32_t FirstDataSector() const { return FirstRootSector() + RootSectors(); }
};

// Parses sector 0 of a volume (size bytes, at least 512). The type stays
// none unless the sector ends in 55 AA, starts with a jump, has 512 bytes a
// sector, a power of two sectors a cluster, at least one FAT of a 16-bit
// size, a root directory, and room for data clusters; the FATs must hold an
// entry for every cluster.
FatBootSector ParseFatBootSector(const uint8_t* sector, size_t size);

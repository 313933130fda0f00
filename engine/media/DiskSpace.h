// The free-space figures of a disk, as the file system counts them.
#pragma once

#include <cstdint>

struct DiskSpace
{
    uint32_t sectorsPerCluster = 0;
    uint32_t bytesPerSector = 0;
    uint32_t freeClusters = 0;
    uint32_t totalClusters = 0;

    uint64_t ClusterBytes() const { return uint64_t(sectorsPerCluster) * bytesPerSector; }
    // In 64 bits: a large disk has more free bytes than a u32 holds.
    uint64_t FreeBytes() const { return uint64_t(freeClusters) * ClusterBytes(); }
    // bytes rounded up to whole clusters.
    uint64_t RoundToClusters(uint64_t bytes) const
    {
        const uint64_t cluster = ClusterBytes();
        return cluster == 0 ? bytes : (bytes + cluster - 1) / cluster * cluster;
    }
};

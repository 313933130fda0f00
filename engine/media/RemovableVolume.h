// Raw 512-byte sectors of the volume in a removable drive, for the quick
// format. Formatting runs open, Lock, sector reads and writes, Dismount
// (while still locked, so that no one mounts the old file system in
// between), Unlock, then the object goes, which closes the device; a lock
// still held goes with the handle.
#pragma once

#include <cstdint>

class RemovableVolume
{
public:
    static constexpr uint32_t kSectorSize = 512;

    virtual ~RemovableVolume() = default;

    // Each returns false when the device refuses.
    virtual bool Lock() = 0;
    virtual bool Dismount() = 0;
    virtual bool Unlock() = 0;
    // count whole sectors from sector first into or from buffer (count × 512 bytes).
    virtual bool ReadSectors(uint32_t first, uint32_t count, uint8_t* buffer) = 0;
    virtual bool WriteSectors(uint32_t first, uint32_t count, const uint8_t* buffer) = 0;
};

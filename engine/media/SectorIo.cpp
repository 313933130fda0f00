/*
 * Each transfer first moves the handle's file pointer to the sector's byte offset, then reads or
 * writes, and counts a short transfer as failure.
 */
#include "engine/media/SectorIo.h"

#include "engine/media/RemovableVolume.h"

namespace
{
bool SeekSector(HANDLE handle, uint32_t sector)
{
    LARGE_INTEGER offset;
    // The product is made in 64 bits: sector 8388608 lies at byte 4294967296, which 32 bits cannot
    // hold.
    offset.QuadPart = LONGLONG(sector) * RemovableVolume::kSectorSize;
    return SetFilePointerEx(handle, offset, nullptr, FILE_BEGIN) != FALSE;
}
}

bool ReadSectorsAt(HANDLE handle, uint32_t first, uint32_t count, uint8_t* buffer)
{
    const DWORD bytes = count * RemovableVolume::kSectorSize;
    DWORD done = 0;
    return SeekSector(handle, first) && ReadFile(handle, buffer, bytes, &done, nullptr) && done == bytes;
}

bool WriteSectorsAt(HANDLE handle, uint32_t first, uint32_t count, const uint8_t* buffer)
{
    const DWORD bytes = count * RemovableVolume::kSectorSize;
    DWORD done = 0;
    return SeekSector(handle, first) && WriteFile(handle, buffer, bytes, &done, nullptr) && done == bytes;
}

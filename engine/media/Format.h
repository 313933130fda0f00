// CFormat: the quick format of a removable FAT12 or FAT16 disk, as the
// spanning code erases a disk: both (all) FAT copies cleared from entry 2 on,
// bad-cluster marks kept, and the root directory zeroed, through the raw
// sectors of the locked volume; the data area is not touched. Progress goes
// to the runner's dialog, whose counters the format borrows.
//
// Order on the volume: open, lock, read the boot sector, clear, dismount
// while still locked, unlock, close. The FAT type comes from the boot
// sector, not from the drive: anything that is not FAT12 or FAT16 with
// 512-byte sectors is refused through the error path. A drive that does not
// take removable disks is never touched.
//
// The Windows 95 family's path (the VWIN32 device's DOS requests) is not
// built: those systems cannot run an x86_64 program.
#pragma once

#include "engine/media/DiskSpace.h"
#include "engine/media/FatBootSector.h"
#include "engine/media/RemovableDrive.h"
#include "framework/Object.h"

#include <memory>

class RunnerProgress;

class CFormat : public CObject
{
    DECLARE_DYNCREATE(CFormat)
public:
    enum Result : int
    {
        formatted = 1,   // also: nothing to do
        cancelled = 2,
    };
    // A FAT is read and written in pieces of this many sectors: three
    // sectors hold a whole number of FAT12 entry pairs (1,024 entries).
    static constexpr uint32_t kPieceSectors = 3;
    static const char kErrorText[];

    // drive: its number, 0 for A. runner: nullptr when there is none; without
    // its progress dialog a failure is not offered again and ends in 2.
    int QuickFormat(int drive, RunnerProgress* runner);

private:
    enum class Attempt
    {
        done,
        notRemovable,
        failed,
    };

    Attempt FormatOnce(RemovableDrive& removable, RunnerProgress* runner);
    bool ClearFats(RunnerProgress* runner);
    bool ClearRootDirectory(RunnerProgress* runner);
    void ReportSectors(uint32_t sectors, RunnerProgress* runner);

    std::unique_ptr<RemovableVolume> m_device;   // the opened volume, null when none
    int m_drive = 0;
    alignas(RemovableVolume::kSectorSize) uint8_t m_bootSector[RemovableVolume::kSectorSize] = {};
    alignas(RemovableVolume::kSectorSize) uint8_t m_piece[kPieceSectors * RemovableVolume::kSectorSize] = {};
    FatBootSector m_boot;
    bool m_fat16 = false;
    DiskSpace m_space;
    uint32_t m_sectorsToWrite = 0;
    uint32_t m_sectorsDone = 0;
};

/*
 * Runs format attempts in a loop until one does not fail or the user gives up. An attempt checks
 * the drive, opens and locks the volume, parses its boot sector, then clears the FATs and after
 * them the root directory. The parsed fields in m_boot steer both clearing steps, which share the
 * m_piece buffer and add to one count of finished sectors. A scope guard closes the volume and
 * restores the runner's counters before the attempt's result reaches the loop.
 */
#include "engine/media/Format.h"

#include "engine/job/RunnerProgress.h"
#include "engine/media/FatTable.h"
#include "framework/PromptSeam.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CFormat, CObject)

const char CFormat::kErrorText[] =
    "Error accessing disk - (may require low level formatting)\nInsert another disk and retry.\n\n"
    "Check write protect tab\n\nAll Explorer windows displaying disk and all files on it must be closed !";

namespace
{
// Gives the runner its counters back and closes the volume however an
// attempt ends.
class BorrowedCounters
{
public:
    BorrowedCounters(RunnerProgress* runner, std::unique_ptr<RemovableVolume>& device)
        : m_runner(runner), m_device(device)
    {
        if (m_runner != nullptr)
            m_runner->SaveCounters();
    }
    ~BorrowedCounters()
    {
        m_device.reset();
        if (m_runner != nullptr)
            m_runner->RestoreCounters();
    }
    BorrowedCounters(const BorrowedCounters&) = delete;
    BorrowedCounters& operator=(const BorrowedCounters&) = delete;

private:
    RunnerProgress* m_runner;
    // A reference, because the volume is opened only after the guard is built; the destructor
    // closes whatever the member holds by then.
    std::unique_ptr<RemovableVolume>& m_device;
};
}

int CFormat::QuickFormat(int drive, RunnerProgress* runner)
{
    m_drive = drive;
    const std::shared_ptr<RemovableDrive> removable = RemovableDrive::ForDrive(drive);
    for (;;)
    {
        // A drive that takes no removable disks also returns formatted, since only failed leads to
        // the prompt.
        if (FormatOnce(*removable, runner) != Attempt::failed)
            return formatted;
        // The guard has already closed the volume, so the disk can be changed while the box is up;
        // a retry reads the boot sector afresh.
        HWND dialog = runner != nullptr ? runner->DialogWindow() : nullptr;
        if (dialog == nullptr ||
            CPromptSeam::MessageBox(dialog, kErrorText, nullptr, MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY)
            return cancelled;
    }
}

CFormat::Attempt CFormat::FormatOnce(RemovableDrive& removable, RunnerProgress* runner)
{
    if (!removable.IsRemovable())
        return Attempt::notRemovable;
    if (!removable.GetDiskSpace(m_space) || m_space.bytesPerSector != RemovableVolume::kSectorSize)
        return Attempt::failed;

    // Built before the volume is opened, so that each return from here on closes it and restores
    // the counters.
    BorrowedCounters borrowed(runner, m_device);
    m_device = removable.OpenVolume();
    if (!m_device || !m_device->Lock() || !m_device->ReadSectors(0, 1, m_bootSector))
        return Attempt::failed;
    m_boot = ParseFatBootSector(m_bootSector, sizeof m_bootSector);
    if (m_boot.type == FatType::none)
        return Attempt::failed;
    m_fat16 = m_boot.type == FatType::fat16;

    // One FAT counts here, whatever fatCount is, because ClearFats reports a piece once after
    // writing it to all copies. With 9 sectors a FAT and 224 root entries (14 sectors) the total
    // is 23.
    m_sectorsToWrite = uint32_t(m_boot.sectorsPerFat) + m_boot.RootSectors();
    m_sectorsDone = 0;
    if (runner != nullptr)
        runner->Stage(RunnerProgress::stageFormatting, nullptr, m_sectorsToWrite, 0);
    if (!ClearFats(runner) || !ClearRootDirectory(runner))
        return Attempt::failed;
    // The sectors are written by now; a refused dismount or unlock leaves
    // nothing to retry, and closing the handle ends the lock anyway.
    m_device->Dismount();
    m_device->Unlock();
    return Attempt::done;
}

bool CFormat::ClearFats(RunnerProgress* runner)
{
    const uint32_t sectorsPerFat = m_boot.sectorsPerFat;
    for (uint32_t offset = 0; offset < sectorsPerFat; offset += kPieceSectors)
    {
        const uint32_t count = std::min(kPieceSectors, sectorsPerFat - offset);
        const size_t bytes = size_t(count) * RemovableVolume::kSectorSize;
        // Only the first FAT is read; its cleared piece goes to the same offset in each copy, so
        // all end up with the first one's bad-cluster marks.
        if (!m_device->ReadSectors(m_boot.FirstFatSector() + offset, count, m_piece))
            return false;
        // Offset 3 is 1,536 bytes in, which gives entry 1,024 for FAT12 and 768 for FAT16.
        const uint32_t firstEntry = FatEntriesIn(size_t(offset) * RemovableVolume::kSectorSize, m_boot.type);
        ClearFatPiece(m_piece, bytes, m_boot.type, firstEntry, m_boot.clusterCount);
        for (uint32_t copy = 0; copy < m_boot.fatCount; ++copy)
            if (!m_device->WriteSectors(m_boot.FirstFatSector() + copy * sectorsPerFat + offset, count, m_piece))
                return false;
        ReportSectors(count, runner);
    }
    return true;
}

bool CFormat::ClearRootDirectory(RunnerProgress* runner)
{
    // The buffer still holds the last FAT piece; one zeroed sector then serves for the whole root
    // directory.
    std::memset(m_piece, 0, RemovableVolume::kSectorSize);
    for (uint32_t i = 0; i < m_boot.RootSectors(); ++i)
    {
        if (!m_device->WriteSectors(m_boot.FirstRootSector() + i, 1, m_piece))
            return false;
        ReportSectors(1, runner);
    }
    return true;
}

void CFormat::ReportSectors(uint32_t sectors, RunnerProgress* runner)
{
    m_sectorsDone += sectors;
    // A cancel is not taken half-way: a disk with one FAT cleared and not
    // the other would be worse than either.
    if (runner != nullptr)
        runner->Step(m_sectorsDone);
}

/*
 * Serves sector requests from an image file opened with no sharing and notes locking, dismounting
 * and closing in the drive's journal. A successful write is remembered, so that Dismount looks for
 * an empty root directory, and has the drive clear the disk's folder, only after the image was
 * written.
 */
#include "engine/media/SimulatedVolume.h"

#include "engine/media/FatBootSector.h"
#include "engine/media/SectorIo.h"
#include "engine/media/SimulatedRemovableDrive.h"

#include <vector>

std::unique_ptr<SimulatedVolume> SimulatedVolume::Open(const std::string& imagePath, SimulatedRemovableDrive& drive)
{
    HANDLE image = CreateFileA(imagePath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (image == INVALID_HANDLE_VALUE)
        return nullptr;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(image, &size))
    {
        // No object owns the handle yet, so it is closed by hand.
        CloseHandle(image);
        return nullptr;
    }
    return std::make_unique<SimulatedVolume>(image, uint64_t(size.QuadPart), drive);
}

SimulatedVolume::SimulatedVolume(HANDLE image, uint64_t size, SimulatedRemovableDrive& drive)
    : m_image(image), m_size(size), m_drive(drive)
{
}

SimulatedVolume::~SimulatedVolume()
{
    m_drive.Note("close");
}

bool SimulatedVolume::Lock()
{
    m_drive.Note("lock");
    m_locked = true;
    return true;
}

bool SimulatedVolume::Dismount()
{
    m_drive.Note("dismount");
    if (m_written && RootDirectoryEmpty())
        m_drive.DiskErased();
    return true;
}

bool SimulatedVolume::Unlock()
{
    m_drive.Note("unlock");
    m_locked = false;
    return true;
}

bool SimulatedVolume::InImage(uint32_t first, uint32_t count) const
{
    // Widened before adding, so that a first near the 32-bit limit cannot wrap. A 16896-byte image
    // holds 33 sectors: sector 32 passes, 33 does not.
    return (uint64_t(first) + count) * kSectorSize <= m_size;
}

bool SimulatedVolume::ReadSectors(uint32_t first, uint32_t count, uint8_t* buffer)
{
    return InImage(first, count) && ReadSectorsAt(m_image.Get(), first, count, buffer);
}

bool SimulatedVolume::WriteSectors(uint32_t first, uint32_t count, const uint8_t* buffer)
{
    // The order matters to fault tests: a write without the lock does not use up the FailWrite
    // count, one past the image's end does.
    if (!m_locked || !m_drive.AllowWrite() || !InImage(first, count) ||
        !WriteSectorsAt(m_image.Get(), first, count, buffer))
        return false;
    m_written = true;
    return true;
}

// A sector that cannot be read or a boot sector of no FAT type answers false, so Dismount leaves
// the folder alone.
bool SimulatedVolume::RootDirectoryEmpty()
{
    uint8_t sector[kSectorSize];
    if (!ReadSectors(0, 1, sector))
        return false;
    const FatBootSector boot = ParseFatBootSector(sector, sizeof sector);
    if (boot.type == FatType::none)
        return false;
    for (uint32_t i = 0; i < boot.RootSectors(); ++i)
    {
        if (!ReadSectors(boot.FirstRootSector() + i, 1, sector))
            return false;
        // A first name byte of 0 ends the directory.
        for (uint32_t entry = 0; entry < kSectorSize; entry += 32)
            if (sector[entry] != 0)
                return false;
    }
    return true;
}

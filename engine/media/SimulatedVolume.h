// The sectors of a simulated disk: its image file, read and written in
// 512-byte sectors. Like a mounted volume on Windows, it refuses writes
// until it is locked. It reports to the drive that made it, which must
// outlive it.
#pragma once

#include "engine/media/RemovableVolume.h"
#include "win32/ScopedHandle.h"

#include <memory>
#include <string>

class SimulatedRemovableDrive;

class SimulatedVolume : public RemovableVolume
{
public:
    // nullptr when the image cannot be opened.
    static std::unique_ptr<SimulatedVolume> Open(const std::string& imagePath, SimulatedRemovableDrive& drive);

    SimulatedVolume(HANDLE image, uint64_t size, SimulatedRemovableDrive& drive);
    ~SimulatedVolume() override;

    bool Lock() override;
    bool Dismount() override;
    bool Unlock() override;
    bool ReadSectors(uint32_t first, uint32_t count, uint8_t* buffer) override;
    bool WriteSectors(uint32_t first, uint32_t count, const uint8_t* buffer) override;

private:
    bool InImage(uint32_t first, uint32_t count) const;
    bool RootDirectoryEmpty();

    ScopedHandle m_image;
    uint64_t m_size;
    SimulatedRemovableDrive& m_drive;
    bool m_locked = false;
    bool m_written = false;
};

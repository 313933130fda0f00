// The volume device of a drive on Windows NT ("\\.\A:"): locking and
// dismounting through DeviceIoControl, sectors through the file pointer.
#pragma once

#include "engine/media/RemovableVolume.h"
#include "win32/ScopedHandle.h"

#include <winioctl.h>

#include <memory>

class Win32Volume : public RemovableVolume
{
public:
    // The opened volume of drive number drive, or nullptr (GetLastError tells).
    static std::unique_ptr<Win32Volume> Open(int drive);

    explicit Win32Volume(HANDLE device) : m_device(device) {}

    bool Lock() override { return Control(FSCTL_LOCK_VOLUME); }
    bool Dismount() override { return Control(FSCTL_DISMOUNT_VOLUME); }
    bool Unlock() override { return Control(FSCTL_UNLOCK_VOLUME); }
    bool ReadSectors(uint32_t first, uint32_t count, uint8_t* buffer) override;
    bool WriteSectors(uint32_t first, uint32_t count, const uint8_t* buffer) override;

private:
    bool Control(DWORD code);

    ScopedHandle m_device;
    DWORD m_bytesReturned = 0;   // of the last device request
};

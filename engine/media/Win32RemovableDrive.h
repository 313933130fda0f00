// A drive of the machine as RemovableDrive: its type, label and free space
// from the Win32 volume functions, its sectors through its volume device.
#pragma once

#include "engine/media/RemovableDrive.h"

class Win32RemovableDrive : public RemovableDrive
{
public:
    explicit Win32RemovableDrive(int drive);

    bool IsRemovable() override;
    std::string RootPath() override { return m_root; }
    bool IsReady() override;
    bool ReadLabel(std::string& label) override;
    bool SetLabel(const std::string& label) override;
    bool GetDiskSpace(DiskSpace& space) override;
    bool GetFreeBytes(uint64_t& bytes) override;
    bool WaitForDisk(int disk) override { return IsReady(); }
    std::unique_ptr<RemovableVolume> OpenVolume() override;

private:
    int m_drive;
    std::string m_root;   // "A:\"
};

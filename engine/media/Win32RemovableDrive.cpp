/*
 * Puts each question to the Win32 functions afresh and keeps nothing about the disk, which may be
 * changed between calls. Label and space go by the root path, sectors by drive number through
 * Win32Volume.
 */
#include "engine/media/Win32RemovableDrive.h"

#include "engine/media/Win32Volume.h"

#include <windows.h>

namespace
{
// An empty drive must answer "not ready", never raise the system's own
// "insert a disk" box: nothing may wait for a person outside the prompts.
class QuietDriveErrors
{
public:
    // Adds its flag to the mode in force, and the destructor puts the old mode back, so other
    // flags survive and the change ends with the enclosing scope.
    QuietDriveErrors() : m_previous(GetErrorMode()) { SetErrorMode(m_previous | SEM_FAILCRITICALERRORS); }
    ~QuietDriveErrors() { SetErrorMode(m_previous); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    UINT m_previous;
};
}

// The root is built from three characters: drive 2 gives "C:\". The Win32 volume calls need the
// closing backslash.
Win32RemovableDrive::Win32RemovableDrive(int drive)
    : m_drive(drive), m_root{static_cast<char>('A' + drive), ':', '\\'}
{
}

bool Win32RemovableDrive::IsRemovable()
{
    return GetDriveTypeA(m_root.c_str()) == DRIVE_REMOVABLE;
}

bool Win32RemovableDrive::IsReady()
{
    // The label is thrown away; reading it is the test, which an unformatted disk fails too.
    std::string label;
    return ReadLabel(label);
}

bool Win32RemovableDrive::ReadLabel(std::string& label)
{
    QuietDriveErrors quiet;
    char name[MAX_PATH + 1] = {};
    if (!GetVolumeInformationA(m_root.c_str(), name, sizeof name, nullptr, nullptr, nullptr, nullptr, 0))
        return false;
    label = name;
    return true;
}

bool Win32RemovableDrive::SetLabel(const std::string& label)
{
    QuietDriveErrors quiet;
    // A null pointer is what makes Windows delete the label.
    return SetVolumeLabelA(m_root.c_str(), label.empty() ? nullptr : label.c_str()) != FALSE;
}

bool Win32RemovableDrive::GetDiskSpace(DiskSpace& space)
{
    QuietDriveErrors quiet;
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    if (!GetDiskFreeSpaceA(m_root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters))
        return false;
    space.sectorsPerCluster = sectorsPerCluster;
    space.bytesPerSector = bytesPerSector;
    space.freeClusters = freeClusters;
    space.totalClusters = totalClusters;
    return true;
}

bool Win32RemovableDrive::GetFreeBytes(uint64_t& bytes)
{
    QuietDriveErrors quiet;
    ULARGE_INTEGER available;
    // The first result honours the user's quota, so it can be less than the free space of the
    // whole volume.
    if (!GetDiskFreeSpaceExA(m_root.c_str(), &available, nullptr, nullptr))
        return false;
    bytes = available.QuadPart;
    return true;
}

std::unique_ptr<RemovableVolume> Win32RemovableDrive::OpenVolume()
{
    return Win32Volume::Open(m_drive);
}

// The removable drive under a spanned archive and the quick format: what the
// engine asks of the drive and of the disk in it. The program uses the Win32
// drive (Win32RemovableDrive); tests and the console driver put a simulated
// drive in its place (SimulatedRemovableDrive), whose disks are folders.
//
// A drive is named by its number, 0 for A. Disks are numbered from 0, as the
// disk numbers of a spanned set are.
#pragma once

#include "engine/media/DiskSpace.h"
#include "engine/media/RemovableVolume.h"

#include <cstdint>
#include <memory>
#include <string>

class RemovableDrive
{
public:
    virtual ~RemovableDrive() = default;

    // The drive takes removable disks.
    virtual bool IsRemovable() = 0;
    // Where the files of the disk in the drive lie, ending in a backslash
    // ("A:\" on a real drive).
    virtual std::string RootPath() = 0;
    // A disk with a volume the system recognises is in the drive.
    virtual bool IsReady() = 0;

    // The disk's volume label, empty when it has none; false when the disk
    // cannot be read.
    virtual bool ReadLabel(std::string& label) = 0;
    // An empty label removes it; false when the disk refuses.
    virtual bool SetLabel(const std::string& label) = 0;

    // The file system's counts for the disk; false when they cannot be read.
    virtual bool GetDiskSpace(DiskSpace& space) = 0;
    // The bytes free for this user, in 64 bits; false when unknown.
    virtual bool GetFreeBytes(uint64_t& bytes) = 0;

    // Called once the user has been asked to put disk in the drive and has
    // said it is there: true when a disk is ready. A real drive only looks;
    // the simulated one puts that disk in.
    virtual bool WaitForDisk(int disk) = 0;

    // The volume's raw sectors, opened for reading and writing but not yet
    // locked; nullptr when the device cannot be opened.
    virtual std::unique_ptr<RemovableVolume> OpenVolume() = 0;

    // The drive of number drive: the one substituted for it, else the
    // Win32 drive.
    static std::shared_ptr<RemovableDrive> ForDrive(int drive);
    // Puts substitute in place of drive number drive (nullptr brings back the
    // Win32 drive); returns what was there before.
    static std::shared_ptr<RemovableDrive> Substitute(int drive, std::shared_ptr<RemovableDrive> substitute);
};

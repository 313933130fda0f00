// A removable drive simulated over folders, for tests and the console
// driver. Disk n (0-based) is the folder DISKS\<n+1>: its files are the
// disk's files and count against the capacity, rounded up to 512-byte
// clusters; its label is kept in the file ".label" there. The raw sectors of
// disk n are the image file DISKS\<n+1>.img beside the folder, which a test
// makes; without one the volume cannot be opened, as with an unformatted
// disk. When a volume that was written is dismounted with its root
// directory empty (a quick format), the disk's files and label go, as a
// file system would see the disk afterwards.
//
// Disk 0 is in the drive at first; a disk that is asked for is put in,
// made as a blank folder when it did not exist. With blank images on, a
// disk without an image gets a blank FAT12 one when its volume is opened,
// so that any disk can be erased.
#pragma once

#include "engine/media/RemovableDrive.h"

#include <vector>

class SimulatedVolume;

class SimulatedRemovableDrive : public RemovableDrive
{
public:
    static constexpr const char* kLabelFile = ".label";
    static constexpr size_t kMaxLabelLength = 11;
    static constexpr uint32_t kClusterSize = 512;

    SimulatedRemovableDrive(std::string disksFolder, uint64_t capacity);

    bool IsRemovable() override { return m_removable; }
    std::string RootPath() override { return DiskFolder(m_disk) + "\\"; }
    bool IsReady() override;
    bool ReadLabel(std::string& label) override;
    bool SetLabel(const std::string& label) override;
    bool GetDiskSpace(DiskSpace& space) override;
    bool GetFreeBytes(uint64_t& bytes) override;
    bool WaitForDisk(int disk) override;
    std::unique_ptr<RemovableVolume> OpenVolume() override;

    std::string DiskFolder(int disk) const;
    std::string ImagePath(int disk) const;
    int CurrentDisk() const { return m_disk; }
    // The highest-numbered disk whose folder holds files: the last disk of
    // the set on the drive's disks (0 when none does).
    int LastUsedDisk() const;

    // Test controls: a fixed drive, and a fault on the nth sector write to
    // come (1 the next), which fails once.
    void SetRemovable(bool removable) { m_removable = removable; }
    void SetBlankImages(bool on) { m_blankImages = on; }
    // The next count disks asked for are not ready (the drive stays empty).
    void FailWaits(int count) { m_failWaits = count; }
    void FailWrite(int nth) { m_failWriteIn = nth; }
    // What the volumes did: "lock", "dismount", "unlock", "close", in order.
    const std::vector<std::string>& Journal() const { return m_journal; }

private:
    friend class SimulatedVolume;

    uint64_t UsedBytes() const;
    // A volume reports: an event for the journal; whether this sector write
    // may go through; a dismount after its root directory was found empty.
    void Note(const char* event) { m_journal.emplace_back(event); }
    bool AllowWrite();
    void DiskErased();

    std::string m_folder;
    uint64_t m_capacity;
    int m_disk = 0;
    bool m_removable = true;
    bool m_blankImages = false;
    bool m_empty = false;
    int m_failWaits = 0;
    int m_failWriteIn = 0;
    std::vector<std::string> m_journal;
};

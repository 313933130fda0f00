/*
 * Plays a removable drive with folders: each disk is a numbered folder whose files are the disk's
 * contents, with the label in a file among them and the raw image beside the folder. m_disk says
 * which disk is in, and every query goes to that disk's folder. WaitForDisk changes disks by
 * changing m_disk. Free space is worked out from the files present at each call, so nothing has to
 * be kept in step.
 */
#include "engine/SimulatedRemovableDrive.h"

#include "engine/SimulatedVolume.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

SimulatedRemovableDrive::SimulatedRemovableDrive(std::string disksFolder, uint64_t capacity)
    : m_folder(std::move(disksFolder)), m_capacity(capacity)
{
    std::error_code error;
    fs::create_directories(DiskFolder(m_disk), error);
}

std::string SimulatedRemovableDrive::DiskFolder(int disk) const
{
    // Disks count from 0 but folders from 1: disk 0 lies in "1", its image in "1.img".
    return m_folder + "\\" + std::to_string(disk + 1);
}

std::string SimulatedRemovableDrive::ImagePath(int disk) const
{
    return DiskFolder(disk) + ".img";
}

bool SimulatedRemovableDrive::IsReady()
{
    std::error_code error;
    return fs::is_directory(DiskFolder(m_disk), error);
}

bool SimulatedRemovableDrive::ReadLabel(std::string& label)
{
    if (!IsReady())
        return false;
    label.clear();
    // A disk without a label file is still readable: the label stays empty and the result is true.
    std::ifstream file(DiskFolder(m_disk) + "\\" + kLabelFile, std::ios::binary);
    if (file)
        label.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

bool SimulatedRemovableDrive::SetLabel(const std::string& label)
{
    if (!IsReady() || label.size() > kMaxLabelLength)
        return false;
    const std::string path = DiskFolder(m_disk) + "\\" + kLabelFile;
    if (label.empty())
    {
        std::error_code error;
        // Removing a label file that is not there sets no error, so clearing an unlabelled disk
        // succeeds.
        fs::remove(path, error);
        return !error;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << label;
    return static_cast<bool>(file);
}

uint64_t SimulatedRemovableDrive::UsedBytes() const
{
    uint64_t used = 0;
    std::error_code error;
    // The error_code forms keep a missing folder from throwing; the walk then ends and the sum so
    // far is returned.
    for (auto it = fs::recursive_directory_iterator(DiskFolder(m_disk), error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
    {
        if (!it->is_regular_file(error) || it->path().filename() == kLabelFile)
            continue;
        const uint64_t size = it->file_size(error);
        // Rounds up to whole clusters: a one-byte file takes a full cluster, an empty file none.
        used += (size + kClusterSize - 1) / kClusterSize * kClusterSize;
    }
    return used;
}

bool SimulatedRemovableDrive::GetDiskSpace(DiskSpace& space)
{
    if (!IsReady())
        return false;
    const uint64_t total = m_capacity / kClusterSize;
    const uint64_t used = UsedBytes() / kClusterSize;
    space.sectorsPerCluster = 1;
    space.bytesPerSector = kClusterSize;
    space.totalClusters = static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX));
    // The comparison keeps the unsigned difference from wrapping when the files exceed the
    // capacity: 10 clusters in total with 12 used gives 0 free.
    space.freeClusters = static_cast<uint32_t>(std::min<uint64_t>(total > used ? total - used : 0, UINT32_MAX));
    return true;
}

bool SimulatedRemovableDrive::GetFreeBytes(uint64_t& bytes)
{
    DiskSpace space;
    if (!GetDiskSpace(space))
        return false;
    bytes = space.FreeBytes();
    return true;
}

bool SimulatedRemovableDrive::WaitForDisk(int disk)
{
    m_disk = disk;
    std::error_code error;
    // An existing folder keeps its files, so returning to an earlier disk finds its contents
    // again.
    fs::create_directories(DiskFolder(m_disk), error);
    return IsReady();
}

std::unique_ptr<RemovableVolume> SimulatedRemovableDrive::OpenVolume()
{
    return SimulatedVolume::Open(ImagePath(m_disk), *this);
}

bool SimulatedRemovableDrive::AllowWrite()
{
    // Counts down to a single refusal: at 3, two writes pass and the third fails; the counter then
    // rests at 0 and later writes pass.
    if (m_failWriteIn > 0 && --m_failWriteIn == 0)
        return false;
    return true;
}

void SimulatedRemovableDrive::DiskErased()
{
    std::error_code error;
    // Empties the folder, label file included, but leaves the folder itself, since IsReady depends
    // on it.
    for (auto it = fs::directory_iterator(DiskFolder(m_disk), error); !error && it != fs::directory_iterator();
         it.increment(error))
        fs::remove_all(it->path(), error);
}

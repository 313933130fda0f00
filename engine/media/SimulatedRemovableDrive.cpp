/*
 * Plays a drive with one current disk, which WaitForDisk changes and the label, space and sector
 * calls work on. Labels and space are worked out from the folder on each call, so files a test
 * adds or removes count at once. Raw sectors take another path: OpenVolume hands an image file to
 * a SimulatedVolume, which reports back through AllowWrite and DiskErased; the latter carries a
 * quick format of the image over to the folder.
 */
#include "engine/media/SimulatedRemovableDrive.h"

#include "engine/media/SimulatedVolume.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

void PutU16(std::string& image, size_t at, uint32_t value)
{
    image[at] = static_cast<char>(value & 0xFF);
    image[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// A freshly formatted FAT12 volume of the capacity: boot sector, two FATs
// and a root directory of 224 entries; the data area is left out of the
// file, as a quick format never touches it.
std::string BlankFat12Image(uint64_t capacity)
{
    constexpr uint32_t kSector = 512;
    constexpr uint32_t kRootEntries = 224;
    constexpr uint32_t kRootSectors = kRootEntries * 32 / kSector;
    // At least 64 sectors keeps the unsigned subtraction below from wrapping, and at most 4000
    // keeps the cluster count under FAT12's limit of 4084.
    const uint32_t total = static_cast<uint32_t>(std::clamp<uint64_t>(capacity / kSector, 64, 4000));
    uint32_t perFat = 1;
    // Grows the FAT until it holds 12 bits for each cluster and the two reserved entries. For 2880
    // sectors, 8 FAT sectors give 4096 bytes where 4276 are needed; 9 give 4608 for 4273, so the
    // loop stops at 9.
    while ((total - 1 - 2 * perFat - kRootSectors + 2) * 3 / 2 > perFat * kSector)
        ++perFat;
    std::string image(size_t(1 + 2 * perFat + kRootSectors) * kSector, '\0');
    const char start[] = "\xEB\x3C\x90QMXSIM  ";
    image.replace(0, sizeof start - 1, start, sizeof start - 1);
    PutU16(image, 11, kSector);
    image[13] = 1;   // sectors a cluster
    PutU16(image, 14, 1);
    image[16] = 2;   // FATs
    PutU16(image, 17, kRootEntries);
    PutU16(image, 19, total);
    image[21] = static_cast<char>(0xF0);
    PutU16(image, 22, perFat);
    image[510] = 0x55;
    image[511] = static_cast<char>(0xAA);
    for (uint32_t copy = 0; copy < 2; ++copy) {
        const size_t fat = size_t(1 + copy * perFat) * kSector;
        // The two reserved FAT entries: F0 FF FF unpacks to 0xFF0, which repeats the media byte,
        // and 0xFFF.
        image[fat] = static_cast<char>(0xF0);
        image[fat + 1] = image[fat + 2] = static_cast<char>(0xFF);
    }
    return image;
}

} // namespace

SimulatedRemovableDrive::SimulatedRemovableDrive(std::string disksFolder, uint64_t capacity)
    : m_folder(std::move(disksFolder)), m_capacity(capacity)
{
    std::error_code error;
    fs::create_directories(DiskFolder(m_disk), error);
}

std::string SimulatedRemovableDrive::DiskFolder(int disk) const
{
    return m_folder + "\\" + std::to_string(disk + 1);
}

std::string SimulatedRemovableDrive::ImagePath(int disk) const
{
    return DiskFolder(disk) + ".img";
}

int SimulatedRemovableDrive::LastUsedDisk() const
{
    int last = 0;
    std::error_code error;
    // Starts at 1 because 0 is the answer anyway, and ends at the first missing folder, so the
    // numbering must have no gaps. A folder with only a label file counts as used.
    for (int disk = 1; fs::is_directory(DiskFolder(disk), error); ++disk)
        if (!fs::is_empty(DiskFolder(disk), error))
            last = disk;
    return last;
}

bool SimulatedRemovableDrive::IsReady()
{
    if (m_empty)
        return false;
    std::error_code error;
    return fs::is_directory(DiskFolder(m_disk), error);
}

bool SimulatedRemovableDrive::ReadLabel(std::string& label)
{
    if (!IsReady())
        return false;
    label.clear();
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
        fs::remove(path, error);
        // Removing a label that is not there sets no error, so it succeeds.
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
    for (auto it = fs::recursive_directory_iterator(DiskFolder(m_disk), error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
    {
        if (!it->is_regular_file(error) || it->path().filename() == kLabelFile)
            continue;
        const uint64_t size = it->file_size(error);
        // Rounds up to whole clusters: 513 bytes take 1024, an empty file none.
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
    // The files may outgrow the capacity; the comparison then gives 0 free instead of a wrapped
    // difference.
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
    // The disk number changes even when the wait fails. After FailWaits(2) two requests leave the
    // drive empty and the third puts its disk in.
    m_disk = disk;
    m_empty = m_failWaits > 0;
    if (m_empty) {
        --m_failWaits;
        return false;
    }
    std::error_code error;
    fs::create_directories(DiskFolder(m_disk), error);
    return IsReady();
}

std::unique_ptr<RemovableVolume> SimulatedRemovableDrive::OpenVolume()
{
    std::error_code error;
    if (m_blankImages && IsReady() && !fs::exists(ImagePath(m_disk), error)) {
        // The stream must close at the end of this block, since SimulatedVolume::Open asks for the
        // file with no sharing.
        std::ofstream image(ImagePath(m_disk), std::ios::binary);
        image << BlankFat12Image(m_capacity);
    }
    return SimulatedVolume::Open(ImagePath(m_disk), *this);
}

bool SimulatedRemovableDrive::AllowWrite()
{
    // After FailWrite(3) two writes pass, the third is refused, and the counter rests at 0, which
    // lets later ones through.
    if (m_failWriteIn > 0 && --m_failWriteIn == 0)
        return false;
    return true;
}

// Empties the folder but keeps it, so IsReady still holds; the label goes with its file.
void SimulatedRemovableDrive::DiskErased()
{
    std::error_code error;
    for (auto it = fs::directory_iterator(DiskFolder(m_disk), error); !error && it != fs::directory_iterator();
         it.increment(error))
        fs::remove_all(it->path(), error);
}

/*
 * Answers questions about drives and shares through one replaceable object. By default, paths that
 * start with a drive letter are turned into a drive number and put to RemovableDrive; other paths
 * go to the system or stay as they are. The functions at the end ask whichever object is
 * installed.
 */
#include "engine/media/Volumes.h"

#include "engine/media/RemovableDrive.h"
#include "zipformat/ZipRecords.h"

#include <cctype>

namespace {

// The drive number of a root or path that starts with a letter and a colon;
// -1 for anything else (a share, a relative path).
int DriveNumber(const char* path)
{
    // The cast keeps bytes above 127 from reaching isalpha as negative numbers. "a:x" gives 0,
    // "C:\" gives 2, and an empty string stops before the second character is read.
    if (path == nullptr || !std::isalpha(static_cast<unsigned char>(path[0])) || path[1] != ':')
        return -1;
    return std::toupper(static_cast<unsigned char>(path[0])) - 'A';
}

class CSystemVolumes : public CVolumes
{
public:
    UINT DriveType(const char* root) override
    {
        int drive = DriveNumber(root);
        if (drive >= 0 && RemovableDrive::ForDrive(drive)->IsRemovable())
            return DRIVE_REMOVABLE;
        return GetDriveTypeA(root);
    }

    bool VolumeInformation(const char* root, std::string& label, DWORD& serial) override
    {
        // Set first because the result of the serial number call below is not checked, and a
        // failure there must leave 0.
        serial = 0;
        int drive = DriveNumber(root);
        if (drive >= 0) {
            std::shared_ptr<RemovableDrive> media = RemovableDrive::ForDrive(drive);
            if (!media->ReadLabel(label))
                return false;
            // The serial number only a real volume has; a simulated disk keeps 0.
            GetVolumeInformationA(media->RootPath().c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0);
            return true;
        }
        char name[MAX_PATH + 1] = {};
        if (!GetVolumeInformationA(root, name, sizeof name, &serial, nullptr, nullptr, nullptr, 0))
            return false;
        label = name;
        return true;
    }

    std::string MapPath(const std::string& path) override
    {
        int drive = DriveNumber(path.c_str());
        if (drive < 0)
            return path;
        // RootPath ends in a backslash, so one leading separator is dropped: "A:\x.zip" and
        // "A:x.zip" both become the root followed by "x.zip".
        std::string rest = path.substr(2);
        if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/'))
            rest.erase(0, 1);
        return RemovableDrive::ForDrive(drive)->RootPath() + rest;
    }
};

CSystemVolumes g_systemVolumes;
CVolumes* g_pVolumes = &g_systemVolumes;

} // namespace

CVolumes& CVolumes::Current()
{
    return *g_pVolumes;
}

// The object is not owned: it must live until another is installed. Passing the returned pointer
// back restores the earlier state.
CVolumes* CVolumes::Install(CVolumes* volumes)
{
    CVolumes* previous = g_pVolumes;
    g_pVolumes = volumes != nullptr ? volumes : &g_systemVolumes;
    return previous;
}

UINT DriveTypeOfPath(const char* path)
{
    if (DriveNumber(path) < 0)
        return DRIVE_UNKNOWN;
    char root[] = "?:\\";
    root[0] = path[0];
    return CVolumes::Current().DriveType(root);
}

// Takes the letter itself, 'A' and not 0.
int ReadVolumeDisk(int driveLetter)
{
    char root[] = "?:\\";
    root[0] = static_cast<char>(driveLetter);
    std::string label;
    DWORD serial = 0;
    if (!CVolumes::Current().VolumeInformation(root, label, serial))
        return 0;
    return SetDiskFromVolumeLabel(label).value_or(0);
}

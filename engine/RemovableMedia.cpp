/*
 * Answers questions about drives through one replaceable object, g_pMedia, which starts out as the
 * system-backed one. The free functions turn a drive letter into a root and ask whichever object
 * is current, so an Install changes their answers from the next call on.
 */
#include "engine/RemovableMedia.h"

#include "engine/ZipRecords.h"

namespace {

class CSystemMedia : public CRemovableMedia
{
public:
    UINT DriveType(const char* root) override { return GetDriveTypeA(root); }

    bool VolumeInformation(const char* root, std::string& label, DWORD& serial) override
    {
        char name[MAX_PATH + 1] = {};
        serial = 0;
        if (!GetVolumeInformationA(root, name, sizeof name, &serial, nullptr, nullptr, nullptr, 0))
            return false;
        label = name;
        return true;
    }

    std::string MapPath(const std::string& path) override { return path; }
};

CSystemMedia g_systemMedia;
CRemovableMedia* g_pMedia = &g_systemMedia;

} // namespace

CRemovableMedia& CRemovableMedia::Current()
{
    return *g_pMedia;
}

CRemovableMedia* CRemovableMedia::Install(CRemovableMedia* media)
{
    CRemovableMedia* previous = g_pMedia;
    // Only the pointer is kept, so media must outlive its installation.
    g_pMedia = media != nullptr ? media : &g_systemMedia;
    return previous;
}

UINT DriveTypeOfPath(const char* path)
{
    // The empty test must come before path[1] is read; relative and UNC paths have no colon there
    // and end here too.
    if (path == nullptr || path[0] == 0 || path[1] != ':')
        return DRIVE_UNKNOWN;
    char root[] = "?:\\";
    root[0] = path[0];
    return CRemovableMedia::Current().DriveType(root);
}

int ReadVolumeDisk(int driveLetter)
{
    char root[] = "?:\\";
    root[0] = static_cast<char>(driveLetter);
    std::string label;
    DWORD serial = 0;
    if (!CRemovableMedia::Current().VolumeInformation(root, label, serial))
        return 0;
    return DiskFromVolumeLabel(label);
}

// What the archive engine asks of drives: their type and the volume label of
// the disk in them (a spanned set numbers its disks by label), and where a
// path on a drive is stored. The program uses the system's answers; tests
// install a simulated drive whose disks are folders.
#pragma once

#include <windows.h>

#include <string>

class CRemovableMedia
{
public:
    virtual ~CRemovableMedia() = default;

    // GetDriveType of a root ("A:\").
    virtual UINT DriveType(const char* root) = 0;
    // The label and serial number of the volume at root; false when the
    // volume cannot be read.
    virtual bool VolumeInformation(const char* root, std::string& label, DWORD& serial) = 0;
    // The path where a file of the drive really lies (the path itself on a
    // real drive).
    virtual std::string MapPath(const std::string& path) = 0;

    // The media in use; the system's unless another is installed.
    static CRemovableMedia& Current();
    // Installs media (nullptr: the system's again); returns the previous one.
    static CRemovableMedia* Install(CRemovableMedia* media);
};

// The drive type of the drive a path lies on (its first letter).
UINT DriveTypeOfPath(const char* path);
// The 0-based disk that the label of the drive's disk names; 0 for any label
// that is not a set label or cannot be read.
int ReadVolumeDisk(int driveLetter);

// What the archive engine asks of volumes: a drive's type, the label and
// serial number of the volume at a root (a drive or a share; a spanned set
// numbers its disks by label), and where a file on a drive really lies.
// Drive letters are answered through RemovableDrive, so a drive substituted
// there (a simulated one in tests) is seen here too; tests that need other
// volumes' answers install a CVolumes of their own.
#pragma once

#include <windows.h>

#include <string>

class CVolumes
{
public:
    virtual ~CVolumes() = default;

    // GetDriveType of a root ("A:\").
    virtual UINT DriveType(const char* root) = 0;
    // The label and serial number of the volume at root; false when the
    // volume cannot be read.
    virtual bool VolumeInformation(const char* root, std::string& label, DWORD& serial) = 0;
    // The path where a file of the drive really lies.
    virtual std::string MapPath(const std::string& path) = 0;

    // The volumes in use; the system's, through RemovableDrive, unless
    // another is installed.
    static CVolumes& Current();
    // Installs volumes (nullptr: the system's again); returns the previous one.
    static CVolumes* Install(CVolumes* volumes);
};

// The drive type of the drive a path lies on (its first letter).
UINT DriveTypeOfPath(const char* path);
// The 0-based disk that the label of the drive's disk names; 0 for any label
// that is not a set label or cannot be read.
int ReadVolumeDisk(int driveLetter);

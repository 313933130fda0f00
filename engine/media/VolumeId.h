// Which volume a path lies on, as CComputerDoc::GetVolumeId reads it.
#pragma once

#include <windows.h>

#include <string>

struct VolumeId
{
    int drive = -1;          // 0 = A; -1 for a network path
    int informationRead = 0; // label and serial were read
    std::string root;        // "C:\" or "\\server\share\"
    std::string label;
    DWORD serial = 0;
};

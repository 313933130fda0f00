// The catalogue folder at a path below a folder, walked by name through
// the folders already listed ("" for the folder itself); -1 when a part is
// not there. For the suites over a catalogue of their own test folder.
#pragma once

#include "engine/catalogue/ComputerDoc.h"

#include <string>

inline int CatalogueFolderAt(const CComputerDoc& doc, int from, const std::string& path)
{
    int folder = from;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        folder = doc.FindSiblingByName(path.substr(start, end - start).c_str(), doc.m_pFolders[folder].firstChild);
        if (folder == -1)
            return -1;
        start = end + 1;
    }
    return folder;
}

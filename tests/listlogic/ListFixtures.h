// Catalogue folders and files, and archive members, made in memory for the
// list logic tests.
#pragma once

#include "views/DisplayRecordBlock.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"

#include <cstring>
#include <string>

// The catalogue calls below take no name or size, so they depend on g_findData being filled just
// before. The name must fit cFileName with its terminator, and sizes are limited to the 32 bits of
// nFileSizeLow.
inline void SetFindData(const char* name, DWORD attributes, DWORD size = 0)
{
    std::memset(&g_findData, 0, sizeof g_findData);
    std::strcpy(g_findData.cFileName, name);
    g_findData.dwFileAttributes = attributes;
    g_findData.nFileSizeLow = size;
}

inline int AddFolder(CComputerDoc& doc, int parent, const char* name)
{
    SetFindData(name, FILE_ATTRIBUTE_DIRECTORY);
    // A parent of -1 makes a root, which has no siblings to ask for; otherwise the folder is
    // linked after the last child, so children keep the order in which they were added.
    return doc.NewFolderNode(parent, parent == -1 ? -1 : doc.LastChild(parent));
}

inline int AddFile(CComputerDoc& doc, int folder, const char* name, DWORD size = 0)
{
    SetFindData(name, FILE_ATTRIBUTE_ARCHIVE, size);
    return doc.NewFileRecord(folder, doc.LastFile(folder));
}

struct MemberRow
{
    const char* name;
    int status;
    uint32_t size = 0;
    uint32_t packed = 0;
    uint16_t time = 0;
    uint16_t flags = 0;
};

inline int AddMember(CZipDoc& doc, const MemberRow& row)
{
    // The header is cleared first because a directory attribute or size set for an earlier member
    // would otherwise carry over to this one.
    doc.m_centralHeader = CentralHeader{};
    doc.m_centralHeader.nameLength = static_cast<uint16_t>(std::strlen(row.name));
    doc.m_centralHeader.uncompressedSize = row.size;
    doc.m_centralHeader.compressedSize = row.packed;
    doc.m_centralHeader.time = row.time;
    doc.m_centralHeader.flags = row.flags;
    const size_t length = std::strlen(row.name);
    // A trailing slash marks a directory entry, as in zip archives. The length test keeps an empty
    // name from being indexed at -1.
    if (length > 0 && row.name[length - 1] == '/')
        doc.m_centralHeader.externalAttributes = FILE_ATTRIBUTE_DIRECTORY;
    return doc.AddMember(row.name, nullptr, "", doc.m_nLastMember, row.status, 0, -1, 0, 0, -1, -1);
}

// True when the rows' links agree both ways and with the head and tail.
inline bool LinksHold(const CDisplayRecordBlock& rows)
{
    // An empty list passes when Head and Tail are both -1. A loop in the next links also ends the
    // walk, because a row reached a second time cannot name its new predecessor as prev.
    int prev = -1;
    for (int i = rows.Head(); i != -1; i = rows[i].next) {
        if (rows[i].prev != prev)
            return false;
        prev = i;
    }
    return prev == rows.Tail();
}

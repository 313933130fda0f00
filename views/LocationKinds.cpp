/*
 * Reduces a folder node or file record to a kind code, and looks up the code's icon, colours and
 * picture in a constant table. GetLocationCode decides on file and root first and leaves other
 * folders to GetLocationKind, which reads the node's flags. Codes without a row give a null
 * pointer, which callers must test.
 */
#include "views/LocationKinds.h"

#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/DriveList.h"
#include "views/LocationRes.h"

namespace {

// Archives and the list of archives in reds, folders and drives in blues.
constexpr LocationKind kKinds[] = {
    {LK_ZIP, "ICONZIP", "128,0,0", "192,0,0", "255,0,0", IDB_LOCATION_ARCHIVE, 8},
    {LK_FOLDER, "ICONFOLDER", "0,0,128", "0,0,192", "0,0,255", IDB_LOCATION_FOLDER, 5},
    {LK_ZIPLIST, "ICONZIPLIST", "128,0,0", "192,0,0", "255,0,0", IDB_LOCATION_ARCHIVE, 9},
    {LK_COMPUTER, "ICONCOMPUTER", "0,0,128", "0,0,192", "0,0,255", IDB_LOCATION_FOLDER, 2},
    {LK_REMOVABLE, "ICONDISKETTE", "0,0,128", "0,0,192", "0,0,255", IDB_LOCATION_FOLDER, 3},
    {LK_HARDDRIVE, "ICONHARDDRIVE", "0,0,128", "0,0,192", "0,0,255", IDB_LOCATION_FOLDER, 6},
    {LK_CDROM, "ICONCDROM", "0,0,128", "0,0,192", "0,0,255", IDB_LOCATION_FOLDER, 1},
};

} // namespace

const LocationKind* FindLocationKind(int code)
{
    for (const LocationKind& kind : kKinds)
        if (kind.code == code)
            return &kind;
    return nullptr;
}

int LocationKindOfFolder(uint16_t flags, int driveIconOffset)
{
    // The drive flag wins over the favourites flag. The mask turns an offset of -1 into 65535,
    // which is LK_UNKNOWN.
    if (flags & FN_DRIVE)
        return driveIconOffset & 0xFFFF;
    if (flags & FN_FAVORITES)
        return LK_ZIPLIST;
    return LK_FOLDER;
}

int GetLocationKind(const CComputerDoc& doc, int node)
{
    // The node is not range-checked here, so callers must pass a valid index.
    const FolderNode& folder = doc.m_pFolders[node];
    const int offset = (folder.flags & FN_DRIVE) ? GetDriveIconOffset(folder.drive) : 0;
    return LocationKindOfFolder(folder.flags, offset);
}

int GetLocationCode(const CComputerDoc& doc, int folder, int file)
{
    // A file record decides alone; the folder is not looked at.
    if (file != -1)
        return LK_ZIP;
    if (folder == doc.m_nRoot)
        return LK_COMPUTER;
    return GetLocationKind(doc, folder);
}

int LocationShortcutIcon(int code)
{
    const LocationKind* kind = FindLocationKind(code);
    return kind ? kind->shortcutIcon : 0;
}

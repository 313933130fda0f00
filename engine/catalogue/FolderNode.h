// The catalogue's record of a folder, 32 bytes, in the folder block of a
// CComputerDoc; records refer to each other by index, -1 meaning none.
#pragma once

#include <cstdint>

// Bits of FolderNode::flags.
enum FolderFlags : uint16_t
{
    FN_ROOT = 0x0001,             // "My Computer", or "Desktop" of a Keenpack source tree
    FN_FAVORITES = 0x0002,        // the "Vaz Evedudavi" node under the root
    FN_DESKTOP = 0x0004,          // with FN_ROOT on a Keenpack source tree's root
    FN_DRIVE = 0x0008,            // a drive root
    FN_SEEN = 0x0010,             // seen by the listing in progress; CListDoc: marked below
    FN_LISTED = 0x0040,           // listed from disk
    FN_MANUAL = 0x0080,           // a drive that is not listed automatically
    FN_HAS_SUBFOLDERS = 0x0100,   // has, or had when last listed, a subfolder
    LN_MARKED = 0x1000,           // CListDoc: the folder is in the list
    LN_HOT = 0x2000,              // CListDoc: transient highlight of the list tree
    FN_NOT_READY = 0x4000,        // a drive whose last listing found the device not ready
    FN_UNRECOGNIZED = 0x8000,     // a drive whose last listing found no known volume
};

#pragma pack(push, 1)
struct FolderNode
{
    int32_t next;
    int32_t prev;
    int32_t parent;      // -1 for the root
    int32_t firstChild;
    // The first file record; in a CListDoc or Keenpack source tree instead the
    // global catalogue's folder node that this node mirrors.
    int32_t firstFile;
    int32_t nameOffset;  // in the name pool; -1 when free
    uint16_t dosDate;    // last write, local time
    uint16_t dosTime;
    uint8_t attributes;  // low byte of the file attributes
    uint16_t flags;      // FolderFlags
    uint8_t drive;       // drive number of a drive root, 0 = A
};
#pragma pack(pop)

static_assert(sizeof(FolderNode) == 32, "FolderNode is 32 bytes");

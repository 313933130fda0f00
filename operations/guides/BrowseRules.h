// What the browse dialogs and the archive member list box decide from data
// alone: which buttons are enabled for a folder, the typed name, the icon of
// a member's Keenpack status, the member order and the member list's layout.
#pragma once

#include <cstdint>
#include <string>

class CZipDoc;

// The folder flags of "no folder" (a current folder of -1): treated as a root.
constexpr uint16_t kNoFolderFlags = 0x0001;

// "My Computer", or "Desktop" of a Keenpack source tree.
bool IsBrowseRoot(uint16_t folderFlags);
// The "Vaz Evedudavi" node.
bool IsZipListNode(uint16_t folderFlags);

struct BrowseFolderButtons
{
    bool up;        // up one level
    bool newFolder;
};
BrowseFolderButtons BrowseFolderButtonStates(uint16_t folderFlags);

// Next (or OK): a name in the edit when the dialog has one, not at a root,
// and no typed name at the "Vaz Evedudavi" node (only its entries can be had).
bool BrowseNextEnabled(bool hasEdit, bool editEmpty, uint16_t folderFlags, bool typed);

// The typed name without its leading white space.
std::string TypedName(const char* editText);

// A new folder's name the catalogue may be asked for: at most MAX_PATH - 1
// characters (a longer one could never be a folder on disk).
bool NewFolderNameFits(const std::string& name);

// Members of Keenpack status 4 (new) and 5 (deleted) are not in the archive
// yet or any more: the member list box leaves them out.
bool ZipViewListsMember(int keenpackStatus);
// The icon of a Keenpack status in the small-icon strip.
int ZipViewStatusIcon(int keenpackStatus);
// <0, 0, >0: by Keenpack status, then by extension without regard to case.
int CompareZipViewMembers(const CZipDoc& doc, int a, int b);

// The member list box's item layout, from the item's left edge: the two
// icons (20 x 15 each) and the file name; the folder part starts 24 column
// units after the name, a unit being 3/2 of the font's average character
// width. Selection and focus mark the item from the name on.
constexpr int kZipViewStatusIconLeft = 6;
constexpr int kZipViewTypeIconLeft = 46;
constexpr int kZipViewNameLeft = 69;
constexpr int kZipViewFolderUnits = 24;
inline int ZipViewColumnUnit(int averageCharWidth)
{
    return averageCharWidth * 3 / 2;
}
inline int ZipViewFolderLeft(int averageCharWidth)
{
    return kZipViewNameLeft + kZipViewFolderUnits * ZipViewColumnUnit(averageCharWidth);
}

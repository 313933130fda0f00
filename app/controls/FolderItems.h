// What the folder box and the folder combo compute from the catalogue's
// records alone: their item data, the folder box's order and auto-scroll
// steps, and the combo's chain of folders, indentation levels and icons.
//
// Item data is a 32-bit value: in the folder box a folder node index with
// the top bit set, or a file record index as it is; in the combo the other
// way round, as it holds one file entry among its folders. On 64-bit Windows the controls' item data
// is pointer-wide; only its low 32 bits carry the item.
#pragma once

#include "engine/catalogue/FolderNode.h"

#include <windows.h>

#include <cstdint>

constexpr uint32_t kFolderItemFlag = 0x80000000u;

inline DWORD_PTR FlaggedItem(int index)
{
    return static_cast<DWORD_PTR>(static_cast<uint32_t>(index) | kFolderItemFlag);
}
inline bool IsFlaggedItem(DWORD_PTR data)
{
    return (static_cast<uint32_t>(data) & kFolderItemFlag) != 0;
}
// The folder box flags its folders.
inline DWORD_PTR FolderItemData(int node)
{
    return FlaggedItem(node);
}
inline DWORD_PTR FileItemData(int record)
{
    return static_cast<DWORD_PTR>(static_cast<uint32_t>(record) & ~kFolderItemFlag);
}
inline bool IsFolderItem(DWORD_PTR data)
{
    return IsFlaggedItem(data);
}
// The node or record index without the flag.
inline int ItemIndex(DWORD_PTR data)
{
    return static_cast<int>(static_cast<uint32_t>(data) & ~kFolderItemFlag);
}

// One folder box item as the order sees it: a file's extension is the text
// behind its last '.', or its whole name when it has none.
struct FolderBoxKey
{
    bool folder;
    const char* name;
    const char* extension;
};

// <0, 0 or >0: folders before files; folders by name; files by extension
// and then by name; all without regard to case. The box's own fixed key
// list, independent of the views' sort settings.
int CompareFolderBoxKeys(const FolderBoxKey& a, const FolderBoxKey& b);

// The auto-scroll timers of a held mouse button.
enum FolderBoxScroll
{
    kScrollNone = 0,
    kScrollBack = 1,    // timer 1: cursor at or left of the left edge
    kScrollForward = 2, // timer 2: cursor at or right of the right edge
};
// Every 150 ms one column moves.
constexpr UINT kFolderBoxScrollMs = 150;

// The timer a cursor at x asks for over a client area from left to right.
FolderBoxScroll FolderBoxScrollFor(int x, int clientLeft, int clientRight);
// The top index after one tick: back or forward by a page (the rows of one
// column), kept within 0 ... count - 1.
int FolderBoxScrollTop(int top, FolderBoxScroll timer, int clientHeight, int itemHeight, int count);

// The folders from node up to its drive, nearest first, in chain (at most
// capacity of them; a deeper folder keeps its nearest ones). The walk stops
// before a root or the "Vaz Evedudavi" node, and at a drive root, which is
// not collected but returned in driveRoot (-1 when the walk met none).
int CollectFolderChain(const FolderNode* folders, int node, int* chain, int capacity, int& driveRoot);

// The combo's level of a folder: its ancestors below the nearest root,
// counting a drive root but nothing above it.
int FolderComboLevel(const FolderNode* folders, int node);
// Pixels of indentation per level in the combo's drop-down list.
constexpr int kFolderComboIndent = 12;

// Offsets in the small-icon strip. A drive whose icon is unknown (0xFFFF
// from the drive list) shows the plain folder icon instead of a blank.
constexpr int kIconFolder = 300;
int DriveIconOrFolder(int driveIconOffset);
// The folder box's icon of a folder node: drive, "Vaz Evedudavi" 380, else 300.
int FolderBoxFolderIcon(const FolderNode& node, int driveIconOffset);
// The combo's icon: file entry 100, root 460, "Vaz Evedudavi" 400, drive, else 300.
int FolderComboIcon(const FolderNode* node, int driveIconOffset);

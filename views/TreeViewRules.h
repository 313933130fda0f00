// Small rules of the folder tree over catalogue data: which commands its
// folders allow, what its selection is as a drag source, what a drop on
// one of its folders does, which folder indices from outside it accepts,
// and its context menu as data.
#pragma once

#include "views/ListDragRules.h"
#include "views/ListMenus.h"

#include <cstdint>
#include <vector>

class CComputerDoc;
struct FolderNode;

// "Delete..." and "&Rename...": not the root, "Vaz Evedudavi", a desktop
// or a drive root.
bool CanDeleteTreeFolder(std::uint16_t folderFlags);
// "Create &Folder...": not the root, "Vaz Evedudavi" or a desktop.
bool CanCreateTreeFolder(std::uint16_t folderFlags);

// 0 nothing selected; 3 with "Vaz Evedudavi" selected, else 1 with a root
// selected, else 4 (folders).
DragSourceType TreeDragSourceType(int selected, int selectedRoots, int selectedFavorites);

// True when a folder index that came by message names a live folder of
// the catalogue.
bool IsLiveFolder(const CComputerDoc& doc, int folder);
// The drive of a folder (its drive root's number), -1 without one.
int FolderDriveOf(const FolderNode* folders, int folder);
// True when target is one of sources or lies below one of them.
bool IsInsideAnyOf(const FolderNode* folders, int target, const std::vector<int>& sources);

// A drop on a tree folder: targetFolder -1 clears the target. Folders
// without a drive (the root, "Vaz Evedudavi") take nothing; nor does a
// dragged folder itself or anything below it (draggedFolders: the tree's
// own selection when it is the source).
struct TreeDropQuery
{
    int targetFolder = -1;
    int targetDrive = -1;
    int sourceType = 0;
    int sourceDrive = -1;
    bool oleDrag = false;
    DWORD keyState = 0;
    std::vector<int> draggedFolders;
};
DropDecision EvaluateTreeDrop(const FolderNode* folders, const TreeDropQuery& query);

// The context menu by the selection's DragSourceType.
ListMenu TreeViewMenu(int sourceType);

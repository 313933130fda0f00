/*
 * Answers what the tree allows from folder flags, selection counts and parent links alone:
 * deleting, creating, the drag type, drops and the context menu. It keeps no state and touches no
 * window; CTreeView passes its data in and acts on the result. The walks up the tree end at a
 * parent of -1, so the parent links must not form a loop.
 */
#include "views/TreeViewRules.h"

#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"

// OnRename asks this too, so a flag added here also stops renaming.
bool CanDeleteTreeFolder(std::uint16_t flags)
{
    return (flags & (FN_ROOT | FN_FAVORITES | FN_DESKTOP | FN_DRIVE)) == 0;
}

// Unlike deleting, this lets drives through: a folder can be made directly on a drive.
bool CanCreateTreeFolder(std::uint16_t flags)
{
    return (flags & (FN_ROOT | FN_FAVORITES | FN_DESKTOP)) == 0;
}

// Favorites outrank roots, and roots outrank plain folders: three selected nodes with one root and
// one favorite among them give DST_FAVORITES.
DragSourceType TreeDragSourceType(int selected, int roots, int favorites)
{
    if (selected <= 0)
        return DST_NONE;
    if (favorites > 0)
        return DST_FAVORITES;
    return roots > 0 ? DST_TREE_ROOT : DST_FOLDER;
}

bool IsLiveFolder(const CComputerDoc& doc, int folder)
{
    // The range tests come before the array is read, so an outdated index is refused without being
    // followed. Index 0 is refused as well.
    return folder > 0 && folder < doc.m_nFolderNext && folder < doc.m_nFolderCapacity && doc.m_pFolders != nullptr &&
           doc.m_pFolders[folder].nameOffset != -1;
}

// The search starts at the folder itself, so a drive yields its own number. A result of -1 means
// no drive on the way up; OnNewTreeZip then makes no archive.
int FolderDriveOf(const FolderNode* folders, int folder)
{
    if (folders == nullptr)
        return -1;
    for (int n = folder; n != -1; n = folders[n].parent)
        if ((folders[n].flags & FN_DRIVE) != 0)
            return folders[n].drive;
    return -1;
}

// The target counts as inside itself, and an empty source list gives false. The folders pointer is
// not tested here; EvaluateTreeDrop does that first.
bool IsInsideAnyOf(const FolderNode* folders, int target, const std::vector<int>& sources)
{
    for (int n = target; n != -1; n = folders[n].parent)
        for (int source : sources)
            if (n == source)
                return true;
    return false;
}

DropDecision EvaluateTreeDrop(const FolderNode* folders, const TreeDropQuery& q)
{
    if (q.targetFolder == -1 || folders == nullptr)
        return DropDecision{};
    // A folder is a folder row of a file list, as far as the drop goes.
    FileDropQuery list;
    list.itemKind = IK_FOLDER;
    list.itemKey = q.targetFolder;
    list.itemDrive = q.targetDrive;
    list.currentFolder = q.targetFolder;
    list.currentDrive = q.targetDrive;
    list.sourceType = q.sourceType;
    list.sourceDrive = q.sourceDrive;
    list.oleDrag = q.oleDrag;
    list.keyState = q.keyState;
    DropDecision d = EvaluateDropAt(list);
    // Comes last so that it overrules any action allowed above. Dragging folder 5 onto 9, whose
    // parents are 7 and then 5, meets 5 on the way up and is refused.
    if (IsInsideAnyOf(folders, q.targetFolder, q.draggedFolders)) {
        d.action = DAC_NONE;
        d.effect = DROPEFFECT_NONE;
    }
    return d;
}

namespace
{
ListMenuItem Command(unsigned id, const char* text, bool special = false)
{
    ListMenuItem item;
    item.id = id;
    item.text = text;
    item.special = special;
    return item;
}

ListMenuItem Separator()
{
    ListMenuItem item;
    item.type = ListMenuItem::Separator;
    return item;
}
}

ListMenu TreeViewMenu(int type)
{
    ListMenu menu;
    if (type == DST_FAVORITES)
        menu.push_back(Command(114, "Show/Hide - Docked View"));
    if (type == DST_FOLDER) {
        menu.push_back(Command(103, "Open"));
        menu.push_back(Separator());
        menu.push_back(Command(33035, " Zip here...", true));
        menu.push_back(Command(33036, " Zip Guide...", true));
        menu.push_back(Separator());
        menu.push_back(Command(104, "Delete..."));
        menu.push_back(Command(105, "Rename..."));
        menu.push_back(Separator());
        ListMenuItem popup;
        popup.type = ListMenuItem::Popup;
        popup.text = "New";
        popup.items = {Command(32947, "Folder..."), Command(32976, "Zip archive...")};
        menu.push_back(popup);
    }
    // ShowContextMenu passes 0 for a point beside the rows, which gets this entry; the separator
    // and Cancel close the menu for every type.
    if (type < 2)
        menu.push_back(Command(110, "Toolbar"));
    menu.push_back(Separator());
    menu.push_back(Command(113, "Cancel"));
    return menu;
}

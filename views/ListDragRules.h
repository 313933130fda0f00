// What a list view's selection is as a drag source, and what a drop at a
// point of the list would do: the file list over catalogue items and the
// archive member list over its archive. Plain rules over what the view
// knows; the view copies the answers into the drag-and-drop manager.
#pragma once

#include "operations/DragCodes.h"
#include "views/FileSelection.h"

#include <windows.h>
#include <ole2.h>

// Nothing: 0; one item: folder 4, zip 7, program 6, else 5; several: 10
// when all are zip files, else 5; a "Vaz Evedudavi" row makes it 3.
DragSourceType FileDragSourceType(const FileSelectionStats& stats);
// 8 for a selection of stored members; 0 when nothing is selected or a
// selected member is not stored (new or deleted).
DragSourceType MemberDragSourceType(int selected, bool anyUnstored);

bool FileSelectionCanBeRecycled(int sourceType);
bool MemberSelectionCanBeRecycled(int sourceType);

// True when two drive numbers (0 = A, -1 none) are the same drive: the same
// number, or two letters whose roots the engine's volumes map to one place.
bool IsSameDropDrive(int a, int b);

// A drop position in a file list.
struct FileDropQuery
{
    int itemKind = 0;        // the row under the point (ItemKind); 0 none
    int itemKey = -1;        // its folder node or file record
    int itemDrive = -1;      // a folder row's drive, -1 none
    int currentFolder = -1;
    int currentDrive = -1;   // -1 for a folder without a drive
    int sourceType = DST_NONE;
    int sourceFolder = -1;
    int sourceDrive = -1;
    bool oleDrag = false;
    DWORD keyState = 0;      // MK_CONTROL, MK_SHIFT
};

struct DropDecision
{
    int targetType = DTT_NONE;
    int targetFolder = -1;
    int targetFile = -1;
    int targetDrive = -1;
    int action = DAC_NONE;
    DWORD effect = DROPEFFECT_NONE;
};

DropDecision EvaluateDropAt(const FileDropQuery& query);
// The archive member list: the archive itself takes every drop (zip here)
// except its own members.
DropDecision EvaluateArchiveDrop(int sourceType);

// Small rules of the list trees (the Finder's and the Vaz Evedudavi's
// folder trees with a check box before every folder): where a press on a
// row lands, the check box's rectangle and cell, what the Vaz Evedudavi
// tree's selection is as a drag source, and the context menu as data.
#pragma once

#include "views/ListDragRules.h"
#include "views/ListMenus.h"

#include <windows.h>

// The check box: two 15 x 14 cells side by side, normal then pressed.
constexpr int kCheckCellWidth = 15;
constexpr int kCheckCellHeight = 14;

enum ListTreePress
{
    LTP_TOGGLE,   // far left: the branch lines and the expand box
    LTP_ICON,     // the folder's icon: the press toggles the selection
    LTP_CHECK,    // the labelOffset pixels just left of the label
    LTP_LABEL,    // the label and what lies right of it
};
// Where x lies on a row whose label rectangle is label.
ListTreePress HitListTreeRow(const RECT& label, int labelOffset, int x);

// The check box's area of a row: the label rectangle's row, labelOffset
// pixels wide, just left of the label.
RECT CheckBoxArea(const RECT& label, int labelOffset);
// x of the cell in the check bitmap: the pressed one while hot.
int CheckCellX(bool hot);

// The Vaz Evedudavi tree's selection as a drag source: 0 nothing selected,
// 3 a root selected, else 4.
DragSourceType ZipListTreeSourceType(int selected, int selectedRoots);

// The list trees' context menu by the DragSourceType.
ListMenu ListTreeMenu(int sourceType);

// Where a point falls on a laid-out row of a file list or member list, and
// what a press there does. A row's rectangle runs from its left edge over
// the icons (iconWidth) and the name; the label starts iconWidth + 6 pixels
// right of the edge.
#pragma once

#include <windows.h>

enum RowArea
{
    RA_NONE,   // not on the row (above, below or left of it)
    RA_ICON,   // the icons left of the label
    RA_LABEL,  // the name
    RA_RIGHT,  // right of the row's rectangle, on its line
};

constexpr int kLabelGap = 6;

RowArea HitRowArea(const RECT& row, int iconWidth, int x, int y);

// Without Ctrl a click right of the row replaces the selection and a click
// on the icon toggles the item; Ctrl swaps the two.
bool IsSelectArea(RowArea area, bool ctrl);
bool IsToggleArea(RowArea area, bool ctrl);
// A press here arms a drag: the label of a selected item.
bool IsDragLabel(RowArea area, bool selected);
// The key flags of a left press: a press on the icon flips MK_CONTROL.
UINT PressFlagsForArea(RowArea area, UINT flags);

// The drop highlight and the selection fill: the row right of the icons.
RECT RowHighlightRect(const RECT& row, int iconWidth);
// A row placed at top: its left edge moved by the horizontal scroll, its
// right behind the name plus 11, its bottom one pixel into the next row.
RECT PlaceRowRect(int clientLeft, int top, int scrollColumns, int unit, int iconWidth, int nameWidth,
                  int rowHeight);

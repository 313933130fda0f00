/*
 * Places rows, sorts points into areas of a row, and decides from the area what a press means.
 */
#include "views/RowHitAreas.h"

RowArea HitRowArea(const RECT& row, int iconWidth, int x, int y)
{
    if (y < row.top || y >= row.bottom || x < row.left)
        return RA_NONE;
    if (x >= row.right)
        return RA_RIGHT;
    // With left 0 and icons 16 wide, x = 21 is still the icon and 22 the label.
    return x < row.left + iconWidth + kLabelGap ? RA_ICON : RA_LABEL;
}

bool IsSelectArea(RowArea area, bool ctrl)
{
    return area == (ctrl ? RA_ICON : RA_RIGHT);
}

bool IsToggleArea(RowArea area, bool ctrl)
{
    return area == (ctrl ? RA_RIGHT : RA_ICON);
}

bool IsDragLabel(RowArea area, bool selected)
{
    return selected && area == RA_LABEL;
}

UINT PressFlagsForArea(RowArea area, UINT flags)
{
    // XOR sets the flag when it is clear and clears it when set.
    return area == RA_ICON ? flags ^ MK_CONTROL : flags;
}

RECT RowHighlightRect(const RECT& row, int iconWidth)
{
    RECT r = row;
    r.left += iconWidth + kLabelGap;
    return r;
}

RECT PlaceRowRect(int clientLeft, int top, int scrollColumns, int unit, int iconWidth, int nameWidth, int rowHeight)
{
    RECT r;
    r.left = clientLeft - scrollColumns * unit;
    r.top = top;
    r.right = r.left + iconWidth + nameWidth + 11;
    // Rows set rowHeight apart share one pixel line, where HitRowArea accepts a point for both.
    r.bottom = top + rowHeight + 1;
    return r;
}

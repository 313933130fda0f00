/*
 * Sorts x positions on a tree row into press areas, measured leftwards from the label, and builds
 * the list trees' drag source type and context menu as plain values without touching a window.
 */
#include "views/ListTreeRules.h"

#include "views/TreeLayout.h"

namespace
{
ListMenuItem Command(unsigned id, const char* text)
{
    ListMenuItem item;
    item.id = id;
    item.text = text;
    return item;
}

ListMenuItem Separator()
{
    ListMenuItem item;
    item.type = ListMenuItem::Separator;
    return item;
}
}

ListTreePress HitListTreeRow(const RECT& label, int labelOffset, int x)
{
    // Past the check box and the icon (20 pixels more) lie the lines and the box.
    if (x < label.left - labelOffset - kTreeIconWidth)
        return LTP_TOGGLE;
    if (x < label.left - labelOffset)
        return LTP_ICON;
    return x < label.left ? LTP_CHECK : LTP_LABEL;
}

RECT CheckBoxArea(const RECT& label, int labelOffset)
{
    return RECT{label.left - labelOffset, label.top, label.left, label.bottom};
}

int CheckCellX(bool hot)
{
    return hot ? kCheckCellWidth : 0;
}

DragSourceType ZipListTreeSourceType(int selected, int selectedRoots)
{
    if (selected <= 0)
        return DST_NONE;
    return selectedRoots > 0 ? DST_FAVORITES : DST_FOLDER;
}

ListMenu ListTreeMenu(int type)
{
    ListMenu menu;
    // A folder (4) gets no Toolbar entry, and a root (3) gets just the separator and Cancel.
    if (type < 2)
        menu.push_back(Command(110, "Toolbar"));
    if (type == DST_FOLDER) {
        menu.push_back(Command(103, "Open"));
        menu.push_back(Separator());
        menu.push_back(Command(104, "Delete..."));
        menu.push_back(Separator());
        menu.push_back(Command(32790, "Search subfolders"));
        menu.push_back(Command(32793, "Clear View"));
    }
    menu.push_back(Separator());
    menu.push_back(Command(113, "Cancel"));
    return menu;
}

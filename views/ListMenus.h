// The context menus of the file list and the archive member list as data,
// by what the selection is; the views build and track a popup from them.
#pragma once

#include "views/MemberFilters.h"

#include <string>
#include <vector>

struct ListMenuItem
{
    enum Type
    {
        Command,
        Separator,
        Popup,
    };
    Type type = Command;
    unsigned id = 0;
    std::string text;
    bool special = false;  // inserted with the program's check-mark bitmap
    bool checked = false;
    std::vector<ListMenuItem> items;  // of a popup
};

using ListMenu = std::vector<ListMenuItem>;

// The file list's menu for a DragSourceType; listView for the lists of
// zip files, which offer no "New" popup.
ListMenu FileViewMenu(int sourceType, bool listView);
// The member list's menu; keenpack when the archive carries Keenpack data.
ListMenu MemberViewMenu(int sourceType, bool keenpack, const MemberFilters& filters);

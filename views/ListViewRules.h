// Plain rules of the lists of zip files: the menus by what the selection
// is, a drop at a row, the row tip, the Finder's empty text and the tiled
// background. The views copy the answers into menus, the drag manager and
// the screen.
#pragma once

#include "views/ListDragRules.h"
#include "views/ListMenus.h"

#include <windows.h>

#include <string>
#include <vector>

// An item of the catalogue: DragSourceType 4 to 7 or 10.
bool IsListCatalogueSource(int sourceType);

// The list view's "Open" part and edit part of the file list's menu.
ListMenu ListViewOpenItems(int sourceType);
ListMenu ListViewEditItems(int sourceType);
// The whole menu of a plain zip-file list (the Finder's): the file list's,
// its "Open" part from ListViewOpenItems.
ListMenu ListViewMenu(int sourceType);
// The whole Vaz Evedudavi list menu.
ListMenu ZipListViewMenu(int sourceType);

// A drop over a row of a zip-file list: a program opens the dragged files
// (6, action 8), a zip file takes them unless archive members are dragged
// (7, action 6); anywhere else nothing.
struct ListDropDecision
{
    int targetType = DTT_NONE;
    int action = DAC_NONE;
    DWORD effect = DROPEFFECT_NONE;
};
ListDropDecision EvaluateListDrop(int rowKind, int sourceType);

// The row tip: the zip file's full path in lower case.
std::string ZipRowTip(const std::string& path);

// The Finder's empty list asks for criteria until there are some.
const char* FindViewEmptyText(bool filterEmpty);
constexpr const char kListEmptyText[] = "This Folder is Empty";

// The lists' background: tiles in rows 80 pixels apart, 60 pixels apart
// within a row, every other row shifted 30 pixels left, moving with the
// scroll offsets. The tiles' top-left corners that meet the client area.
std::vector<POINT> ListBackgroundTiles(int width, int height, int tileWidth, int tileHeight, int scrollX,
                                       int scrollY);

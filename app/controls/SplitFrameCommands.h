// Commands of the splitter frames: the view modes, the files pane's folder,
// sort and help commands, and the items of the views' menus they answer.
#pragma once

#include <windows.h>

constexpr UINT ID_TOOLBAR_ITEM = 110;        // "Toolbar" of the views' background menu
constexpr UINT ID_MENU_CANCEL = 113;         // "Cancel" of the views' menus
constexpr UINT ID_MENU_VIEW = 114;           // "View" of the menu on the "Vaz Evedudavi" node
constexpr UINT ID_GOTO_PARENT = 32774;
constexpr UINT ID_SORT_BY_TYPE = 32776;
constexpr UINT ID_SORT_BY_NAME = 32777;
constexpr UINT ID_SORT_BY_DATE = 32778;
constexpr UINT ID_SORT_BY_TIME = 32779;
constexpr UINT ID_SORT_BY_SIZE = 32780;
constexpr UINT ID_SORT_BY_FOLDER = 32783;
constexpr UINT ID_SPLIT_PANE = 32944;
constexpr UINT ID_FILES_PANE = 32945;
constexpr UINT ID_TREE_PANE = 32946;
constexpr UINT ID_CREATE_FOLDER = 32947;
constexpr UINT ID_CLOSE_FRAME = 32951;
constexpr UINT ID_HOW_TO = 32980;
constexpr UINT ID_OVERVIEW = 32990;
constexpr UINT ID_VIEW_ZIP_LIST = 33028;     // the main frame's

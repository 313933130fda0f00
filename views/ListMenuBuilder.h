// Builds a popup menu from the menu data of ListMenus.h: commands (the
// program's check mark on the special ones), separators and popups.
#pragma once

#include "views/ListMenus.h"

class CMenu;

void AppendListMenu(CMenu& menu, const ListMenu& items);

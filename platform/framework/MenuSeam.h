// Every popup menu of the program passes through here, so that a test can
// read what a menu offers and choose from it instead of a person. With no
// handler installed the real menu is tracked.
#pragma once

#include "framework/Defs.h"

#include <functional>
#include <string>
#include <vector>

struct MenuItem
{
    UINT id = 0;            // 0 for a separator, (UINT)-1 for a submenu
    std::string text;       // as the menu holds it, '&' included
    UINT state = 0;         // MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_SEPARATOR bits
    int depth = 0;          // 0 for the menu's own items, 1 for a submenu's ...
};

struct MenuRequest
{
    HWND owner = nullptr;
    UINT flags = 0;         // TPM_ flags
    int x = 0;
    int y = 0;
    std::vector<MenuItem> items;   // in menu order, a submenu's items after its own entry
};

class CMenuSeam
{
public:
    // The chosen command, or 0 when the menu is cancelled.
    using Handler = std::function<UINT(const MenuRequest&)>;

    // Installs a handler for every popup menu of the process; returns the
    // one it replaces. An empty handler brings back the real menus.
    static Handler SetHandler(Handler handler);
    static bool IsScripted();

    // The items of a menu, submenus walked.
    static std::vector<MenuItem> ReadItems(HMENU menu);

    // TrackPopupMenu through the seam. As the real call: with TPM_RETURNCMD
    // the chosen command (0 when none); otherwise a chosen command goes to
    // the owner as WM_COMMAND (posted, as a menu choice comes) and the result
    // is TRUE.
    static BOOL Track(HMENU menu, UINT flags, int x, int y, HWND owner);
};

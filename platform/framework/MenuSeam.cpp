/*
 * Shows a popup menu for real, or, when a handler is installed, turns the menu into a list of
 * items and lets the handler choose. Track takes both paths and gives the choice back as the
 * system call would. The handler is shared by all threads and guarded by g_mutex.
 */
#include "framework/MenuSeam.h"

#include <mutex>

namespace
{
std::mutex g_mutex;
CMenuSeam::Handler g_handler;

CMenuSeam::Handler CurrentHandler()
{
    // The copy lets Track run the handler after the lock is released, so the handler may itself
    // call SetHandler without deadlock.
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_handler;
}

void ReadInto(HMENU menu, int depth, std::vector<MenuItem>& items)
{
    int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MenuItem item;
        item.depth = depth;
        char text[256] = {};
        ::GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        item.text = text;
        HMENU sub = ::GetSubMenu(menu, i);
        UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        // A submenu's state holds its item count in the high byte.
        if (sub != nullptr)
            state &= 0xFF;
        // Uncut, a submenu of eight items would carry 0x0800 from its count, which equals
        // MF_SEPARATOR.
        item.state = state & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR);
        item.id = sub != nullptr ? static_cast<UINT>(-1) : ::GetMenuItemID(menu, i);
        if (item.state & MF_SEPARATOR) {
            item.id = 0;
            item.state = MF_SEPARATOR;   // a separator reads as grayed too
        }
        // The entry goes in before its submenu is walked, which keeps menu order.
        items.push_back(item);
        if (sub != nullptr)
            ReadInto(sub, depth + 1, items);
    }
}
}

CMenuSeam::Handler CMenuSeam::SetHandler(Handler handler)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // After the swap the parameter holds the previous handler, which is returned.
    std::swap(g_handler, handler);
    return handler;
}

bool CMenuSeam::IsScripted()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<bool>(g_handler);
}

std::vector<MenuItem> CMenuSeam::ReadItems(HMENU menu)
{
    std::vector<MenuItem> items;
    if (menu != nullptr)
        ReadInto(menu, 0, items);
    return items;
}

BOOL CMenuSeam::Track(HMENU menu, UINT flags, int x, int y, HWND owner)
{
    Handler handler = CurrentHandler();
    if (!handler)
        return ::TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
    MenuRequest request;
    request.owner = owner;
    request.flags = flags;
    request.x = x;
    request.y = y;
    request.items = ReadItems(menu);
    UINT command = handler(request);
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(command);
    if (command != 0 && owner != nullptr)
        ::PostMessageA(owner, WM_COMMAND, command, 0);
    return TRUE;
}

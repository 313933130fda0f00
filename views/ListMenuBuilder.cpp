/*
 * Turns menu data into real menu items in order, calling itself for nested popups.
 */
#include "views/ListMenuBuilder.h"

#include "app/base/ProgramGlobals.h"
#include "framework/Menu.h"

namespace
{
constexpr size_t kCheckMarkSlot = 7;
}

void AppendListMenu(CMenu& menu, const ListMenu& items)
{
    for (const ListMenuItem& item : items) {
        switch (item.type) {
        case ListMenuItem::Separator:
            menu.AppendMenu(MF_SEPARATOR);
            break;
        case ListMenuItem::Popup: {
            CMenu popup;
            popup.CreatePopupMenu();
            AppendListMenu(popup, item.items);
            // Detach hands the handle to the parent menu, which destroys its submenus with itself;
            // otherwise popup's destructor would destroy it at the end of this block.
            menu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup.Detach()), item.text.c_str());
            break;
        }
        case ListMenuItem::Command:
            menu.AppendMenu(MF_STRING | (item.checked ? MF_CHECKED : 0), item.id, item.text.c_str());
            // The item is looked up by its id, so it has to be appended first.
            if (item.special && g_hSharedBitmaps[kCheckMarkSlot] != nullptr)
                menu.SetMenuItemBitmaps(item.id, MF_BYCOMMAND, nullptr, g_hSharedBitmaps[kCheckMarkSlot]);
            break;
        }
    }
}

// Menu items with the program's check mark: checked, with the application's
// bitmap for both states, wherever they are inserted.
#include "RegistryFixture.h"

#include <gtest/gtest.h>

namespace
{
// The query goes by position, so submenus and commands are reached alike. If it fails, the fields
// stay zero, and a missing item reads as id 0 without bitmaps.
MENUITEMINFOA ItemAt(HMENU menu, UINT position)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_CHECKMARKS | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
    GetMenuItemInfoA(menu, position, TRUE, &info);
    return info;
}

TEST(MenuItems, ItemsCarryTheCheckMarkBitmapWhereverTheyAre)
{
    HBITMAP mark = CreateBitmap(13, 13, 1, 1, nullptr);
    ASSERT_NE(mark, nullptr);
    HBITMAP previous = theApp.m_hCheckMark;
    theApp.m_hCheckMark = mark;
    HMENU menu = CreatePopupMenu();
    HMENU popup = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 100, "Cancel");

    // The outer menu ends as 33044, 33045, 100, popup: the first call inserts at position 0, the
    // second in front of command 100, and position -1 appends.
    theApp.InsertMenuSpecial(menu, 0, MF_BYPOSITION | MF_STRING, 33044, " Zip here...");
    theApp.InsertMenuSpecial(menu, 100, MF_BYCOMMAND | MF_STRING, 33045, " Zip Guide...");
    theApp.InsertMenuSpecial(menu, static_cast<UINT>(-1), MF_BYPOSITION | MF_POPUP,
                             static_cast<UINT>(reinterpret_cast<UINT_PTR>(popup)), "Keenpack");
    theApp.InsertMenuSpecial(popup, static_cast<UINT>(-1), MF_BYPOSITION | MF_STRING, 32996, " Update");
    // Before a command of the popup, reached through the outer menu.
    theApp.InsertMenuSpecial(menu, 32996, MF_BYCOMMAND | MF_STRING, 32997, " Refresh");

    const struct
    {
        HMENU menu;
        UINT position;
        // Id 0 marks the entry that opens the popup, which is recognised by its submenu handle
        // instead.
        UINT id;
    } items[] = {{menu, 0, 33044}, {menu, 1, 33045}, {menu, 3, 0}, {popup, 0, 32997}, {popup, 1, 32996}};
    for (const auto& item : items) {
        const MENUITEMINFOA info = ItemAt(item.menu, item.position);
        if (item.id != 0)
            EXPECT_EQ(info.wID, item.id);
        else
            EXPECT_EQ(info.hSubMenu, popup);
        EXPECT_TRUE(info.fState & MFS_CHECKED) << item.position;
        EXPECT_EQ(info.hbmpChecked, mark) << item.position;
        EXPECT_EQ(info.hbmpUnchecked, mark) << item.position;
    }
    // "Cancel" came from plain AppendMenuA, so it shows that the bitmap comes from
    // InsertMenuSpecial and is not a property of the menu.
    EXPECT_EQ(ItemAt(menu, 2).wID, 100u);
    EXPECT_EQ(ItemAt(menu, 2).hbmpChecked, nullptr);

    // Destroying the outer menu destroys the attached popup too. The bitmap is not the menu's to
    // free, so it is deleted separately, after its last user is gone.
    DestroyMenu(menu);
    DeleteObject(mark);
    theApp.m_hCheckMark = previous;
}
}

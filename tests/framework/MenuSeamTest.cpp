/*
 * Checks the seam that lets a test answer a popup menu without showing it. A scripted handler
 * receives a MenuRequest with the flattened items, flags and position, and returns the chosen
 * command id, or 0 for a cancelled menu. One test reads the request and the returned command; the
 * other checks that without TPM_RETURNCMD the choice arrives as a WM_COMMAND message at the owner
 * window.
 */
#include "framework/Menu.h"
#include "framework/MenuSeam.h"
#include "framework/Wnd.h"

#include <gtest/gtest.h>

namespace
{
// Installs a handler for its own lifetime and puts the replaced one back on destruction, even when
// a failed assertion leaves the test early.
struct ScriptedMenus
{
    explicit ScriptedMenus(CMenuSeam::Handler handler) : previous(CMenuSeam::SetHandler(std::move(handler))) {}
    ~ScriptedMenus() { CMenuSeam::SetHandler(previous); }
    CMenuSeam::Handler previous;
};

// The caller must destroy the returned menu; the submenu goes with it because it is attached as a
// popup item.
HMENU SampleMenu()
{
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING | MF_CHECKED, 101, "&Copy Here");
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuA(sub, MF_STRING | MF_GRAYED, 201, "Deep");
    // Eight items: a submenu's count shares its state word.
    for (UINT id = 202; id < 209; ++id)
        ::AppendMenuA(sub, MF_STRING, id, "More of it");
    ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "More");
    ::AppendMenuA(menu, MF_STRING, 102, "Cancel");
    return menu;
}
}

TEST(MenuSeam, ReportsTheItemsWithSubmenusAndReturnsTheScriptedCommand)
{
    MenuRequest seen;
    ScriptedMenus script([&](const MenuRequest& request) {
        // Copied because the request is only passed by reference and is examined after tracking
        // has returned.
        seen = request;
        return 102u;
    });
    HMENU menu = SampleMenu();
    EXPECT_EQ(CMenuSeam::Track(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, 10, 20, nullptr), 102);
    ::DestroyMenu(menu);

    ASSERT_EQ(seen.items.size(), 12u);
    EXPECT_EQ(seen.flags, UINT(TPM_RETURNCMD | TPM_RIGHTBUTTON));
    EXPECT_EQ(seen.x, 10);
    EXPECT_EQ(seen.y, 20);
    struct Row { UINT id; const char* text; UINT state; int depth; };
    const Row expected[] = {
        {101, "&Copy Here", MF_CHECKED, 0}, {0, "", MF_SEPARATOR, 0}, {UINT(-1), "More", 0, 0},
        {201, "Deep", MF_GRAYED, 1}, {102, "Cancel", 0, 0},
    };
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Submenu items follow their parent directly: "More" is at 2, "Deep" at 3 and its seven
        // siblings at 4 to 10. "Cancel", the fifth expected row, is therefore at 11.
        const size_t at = i < 4 ? i : 11;
        EXPECT_EQ(seen.items[at].id, expected[i].id);
        EXPECT_EQ(seen.items[at].text, expected[i].text);
        // Windows reports a submenu's item count in the high byte of its state. Eight items give
        // 0x800, the same bit as MF_SEPARATOR, so the expected 0 for "More" fails if the count is
        // not stripped.
        EXPECT_EQ(seen.items[at].state & (MF_CHECKED | MF_GRAYED | MF_SEPARATOR), expected[i].state);
        EXPECT_EQ(seen.items[at].depth, expected[i].depth);
    }
}

TEST(MenuSeam, WithoutReturnCmdAChoiceIsPostedToTheOwnerAndCancelPostsNothing)
{
    HWND owner = ::CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    MSG msg;
    // Runs once with a chosen command and once with 0, the cancelled menu.
    for (UINT choice : {101u, 0u}) {
        SCOPED_TRACE(choice);
        ScriptedMenus script([&](const MenuRequest&) { return choice; });
        CMenu menu;
        menu.Attach(SampleMenu());
        EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, CWnd::FromHandle(owner)));
        // PeekMessage does not wait, so the command must already be queued on return. PM_REMOVE
        // keeps it from being counted again in the next round.
        bool posted = ::PeekMessageA(&msg, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE) != FALSE;
        EXPECT_EQ(posted, choice != 0);
        if (posted) {
            EXPECT_EQ(LOWORD(msg.wParam), choice);
        }
        menu.DestroyMenu();
    }
    ::DestroyWindow(owner);
}

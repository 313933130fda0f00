// The controls on a real display, saved as a bitmap: a row of bitmap
// buttons (one pressed, one disabled), a folder combo dropped down over a
// folder box, and a custom splitter with two panes. Runs only when
// QMX_SCREENSHOT names the file (screenshot.py runs it under Xvfb); the
// picture is looked at, not compared.
#include "ControlsFixture.h"

#include "app/controls/BitmapButtonSysClr.h"
#include "app/controls/CustomSplitter.h"
#include "app/controls/FolderBox.h"
#include "app/controls/FolderCombo.h"
#include "catalog/CatalogueWorld.h"
#include "engine/catalogue/DriveList.h"
#include "support/ScreenCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace
{
// Lays out the controls in one window over a hand-made catalogue, shows it, opens the combo's list
// and saves that part of the screen to a file. The button, combo and list windows are made first
// with fixed ids, and the wrapper objects then attach to them by id. The assertions cover setting
// up and saving, not how the picture looks.
constexpr int kFirstButton = 2000;
constexpr int kComboId = 1027;
constexpr int kListId = 1054;
const char* const kButtonSets[] = {"NEWFOLDER",  "PREVFOLDER",  "HELPBUTTON", "KEEPTREE",
                                   "ZIPENCRYPT", "ZIPPASSWORD", "VERBOSE",    "KEENPACK"};
}

TEST(Screenshot, ButtonsFolderBoxComboAndSplitter)
{
    // An unset variable and an empty one both skip the test, so an ordinary run opens no window.
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    RefreshDriveList(g_pDriveList);
    CatalogueWorld world;
    const int data = world.Folder(world.drive, "Data");
    const int zips = world.Folder(data, "Zips");
    for (const char* name : {"Old", "Letters", "Photos"})
        world.Folder(zips, name);
    for (const char* name : {"backup.zip", "notes.txt", "readme.txt", "setup.exe", "photos 2026.zip", "draft.doc",
                             "budget.xls", "archive.zip", "install.bat", "summary.txt"})
        AddFile(world.doc, zips, name);
    const int favorites = world.Folder(world.root, "Vaz Evedudavi");
    world.doc.m_pFolders[favorites].flags |= FN_FAVORITES;
    // The rows take their icons from this strip when they are painted, so it has to last until the
    // picture is saved.
    SmallIconStrip strip;

    std::array<CBitmapButtonSysClr, std::size(kButtonSets)> buttons;
    CFolderCombo combo;
    CFolderBox box;
    CCustomSplitter splitter;
    CHostWnd host;
    ASSERT_TRUE(host.Make(560, 420, WS_OVERLAPPEDWINDOW));
    host.SetWindowText("Controls Test");
    int x = 10;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int id = kFirstButton + static_cast<int>(i);
        host.Child("BUTTON", kButtonSets[i], BS_OWNERDRAW, id, RECT{x, 10, x + 40, 40});
        ASSERT_TRUE(buttons[i].AutoLoad(static_cast<UINT>(id), &host)) << kButtonSets[i];
        RECT r{};
        // The width is read after AutoLoad in case the button took its picture's size. One still
        // 40 wide moves x by 40 + 8, from 10 to 58.
        buttons[i].GetWindowRect(&r);
        x += r.right - r.left + 8;
    }
    buttons[3].EnableWindow(FALSE);
    buttons[1].SetState(TRUE);

    host.Child("COMBOBOX", nullptr, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL, kComboId,
               RECT{10, 54, 260, 260});
    ASSERT_TRUE(combo.Attach(kComboId, &host, zips, CFolderBox::kListFolders, ""));
    // Index -1 sets the height of the closed part and index 0 that of all rows in the list, as
    // they share one height.
    combo.SetItemHeight(-1, 16);
    combo.SetItemHeight(0, 16);
    host.Child("LISTBOX", nullptr, LBS_OWNERDRAWFIXED | LBS_SORT | LBS_MULTICOLUMN | WS_HSCROLL | WS_BORDER, kListId,
               RECT{280, 54, 550, 200});
    ASSERT_TRUE(box.Attach(kListId, &host, zips, CFolderBox::kListFolders, "*.*"));
    box.SetItemHeight(0, 16);
    box.Fill(zips);
    // Rows 0 to 2 are the three folders and the files follow by extension, so install.bat is row 3
    // and the selected row 4 is draft.doc.
    box.SetCurSel(4);

    ASSERT_TRUE(splitter.CreateStatic(&host, 1, 2));
    for (int c = 0; c < 2; ++c) {
        HWND pane = ::CreateWindowExA(
            0, "STATIC", c == 0 ? "left pane" : "right pane", WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 0, 10, 10, splitter,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(splitter.IdFromRowCol(0, c))), nullptr, nullptr);
        ::SendMessageA(pane, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    }
    splitter.SetColumnInfo(0, 150, 20);
    // The resize makes the splitter lay out its panes, so they must exist by now. The first column
    // gets 150 and the second the rest.
    splitter.MoveWindow(280, 214, 260, 150);

    host.ShowWindow(SW_SHOW);
    host.UpdateWindow();
    combo.SetFocus();
    // The list opens at the combo's place on the screen, so the host is shown and painted first.
    combo.ShowDropDown(TRUE);
    SettleWindows();
    CRect window;
    // The combo's rectangle ends at y 260 in a window 420 high, so the window's rectangle takes in
    // the open list too.
    host.GetWindowRect(&window);
    EXPECT_TRUE(SaveScreen(window, path));
    combo.ShowDropDown(FALSE);
}

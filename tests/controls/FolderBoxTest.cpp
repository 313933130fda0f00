// The folder box over a catalogue made by hand: what it lists for each mode
// and mask, its order, its column width, its paths and names, putting the
// window procedure back, and the column scroll of a held mouse button.
#include "ControlsFixture.h"

#include "app/controls/FolderBox.h"
#include "catalog/CatalogueWorld.h"
#include "engine/catalogue/ItemKind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs the folder box on a real owner-drawn list box, over a folder Zips that holds three files
// and the subfolder z. The fixture makes the catalogue, the host and the list, but leaves the box
// without a window, so each test calls Attach itself. Names reads the rows back through the box's
// own item data, which shows filtering and order as the control keeps them. Later tests send
// mouse, timer and draw messages straight to the box or its host and check the top row, the timer
// state and the pixels.
constexpr int kListId = 1054;
// Without LBS_HASSTRINGS the list keeps just item data, so LBS_SORT has to ask the owner to
// compare two rows. LBS_MULTICOLUMN is what makes the column width and the sideways scroll apply.
constexpr DWORD kListStyle = LBS_OWNERDRAWFIXED | LBS_SORT | LBS_MULTICOLUMN | LBS_NOTIFY | WS_HSCROLL;

class FolderBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zips = world.Folder(world.Folder(world.drive, "Data"), "Zips");
        // The files go in out of order, so a box that merely kept the catalogue's order would fail
        // the order test.
        for (const char* name : {"b.txt", "a.zip", "a.txt"})
            AddFile(world.doc, zips, name);
        world.Folder(zips, "z");
        ASSERT_TRUE(host.Make(400, 200));
        list = host.Child("LISTBOX", nullptr, kListStyle, kListId, RECT{0, 0, 300, 100});
    }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < box.GetCount(); ++i) {
            char name[MAX_PATH];
            box.GetItemName(name, box.GetItemData(i));
            names.emplace_back(name);
        }
        return names;
    }

    // world is declared first and therefore destroyed last, so the catalogue outlives the box that
    // refers to it.
    CatalogueWorld world;
    int zips = -1;
    CFolderBox box;
    CHostWnd host;
    HWND list = nullptr;
};
}

TEST_F(FolderBoxTest, FoldersFirstThenFilesByExtensionThenName)
{
    ASSERT_TRUE(box.Attach(kListId, &host, zips, CFolderBox::kListFolders, "*.*"));
    // The extension outranks the name, so b.txt comes before a.zip, and z leads because it is a
    // folder.
    EXPECT_EQ(Names(), (std::vector<std::string>{"z", "a.txt", "b.txt", "a.zip"}));
    EXPECT_TRUE(IsFolderItem(box.GetItemData(0)));
    EXPECT_FALSE(IsFolderItem(box.GetItemData(1)));
}

TEST_F(FolderBoxTest, TheModeAndTheMaskChooseWhatIsListed)
{
    struct Case
    {
        // Mode 0 leaves the folders out, and an empty mask lists no files, so both together give
        // an empty list. "*.ZIP" finding a.zip shows that the mask ignores case.
        int mode;
        const char* mask;
        std::vector<std::string> names;
    } const cases[] = {
        {CFolderBox::kListFolders, "", {"z"}},
        {0, "*.ZIP", {"a.zip"}},
        {0, "", {}},
        {CFolderBox::kListFolders, "*.txt", {"z", "a.txt", "b.txt"}},
    };
    ASSERT_TRUE(box.Attach(kListId, &host, zips, 0, ""));
    for (const Case& c : cases) {
        // Fill uses the mode and mask as they stand when it is called, so both are set before it.
        box.m_nMode = c.mode;
        box.m_strMask = c.mask;
        box.Fill(zips);
        EXPECT_EQ(Names(), c.names) << c.mode << " " << c.mask;
        EXPECT_EQ(box.m_nFolder, zips);
    }
    // No folder (the Vaz Evedudavi list attaches so): an empty list.
    box.Fill(-1);
    // The last case left three rows, so a count of 0 shows that Fill removes old rows even when
    // there is no folder.
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_EQ(box.m_nFolder, -1);
}

TEST_F(FolderBoxTest, TheColumnIsTheWidestNamePlus29)
{
    AddFile(world.doc, zips, "a rather longer name.zip");
    ASSERT_TRUE(box.Attach(kListId, &host, zips, CFolderBox::kListFolders, "*.*"));
    HDC dc = ::GetDC(list);
    // The width depends on the font, so the name is measured in the GUI font and not in the one a
    // fresh device context holds. The old font goes back before the context is released.
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE widest{};
    ::GetTextExtentPoint32A(dc, "a rather longer name.zip", 24, &widest);
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    RECT item{};
    box.GetItemRect(0, &item);
    // In a multi-column list an item's rectangle is as wide as its column: a name 120 pixels wide
    // would give 149.
    EXPECT_EQ(item.right - item.left, widest.cx + 29);
}

TEST_F(FolderBoxTest, NamesPathsAndOffsetsOfFoldersAndFiles)
{
    ASSERT_TRUE(box.Attach(kListId, &host, zips, CFolderBox::kListFolders, "*.*"));
    const DWORD_PTR folder = box.GetItemData(0);
    // The rows are z, a.txt, b.txt, a.zip, so row 0 is the folder and row 3 the archive.
    const DWORD_PTR file = box.GetItemData(3); // a.zip
    char text[MAX_PATH];
    // With a null name the file's own name ends the path. The folder call below passes "new.zip",
    // which is placed inside z itself, not beside it.
    box.GetItemPath(text, file, nullptr, -1, 0);
    CString expected;
    world.doc.GetNodePath(zips, expected, "a.zip", -1, FALSE, FALSE);
    EXPECT_STREQ(text, expected);
    box.GetItemPath(text, folder, "new.zip", -1, 0);
    world.doc.GetNodePath(ItemIndex(folder), expected, "new.zip", -1, FALSE, FALSE);
    EXPECT_STREQ(text, expected);
    box.GetItemDisplayPath(text, file);
    world.doc.GetShortPath(zips, expected, "a.zip");
    EXPECT_STREQ(text, expected);
    box.GetItemEditText(text, file);
    EXPECT_STREQ(text, "a.zip");
    EXPECT_STREQ(box.GetItemExtOffset(file), "zip");
    // A folder has no extension part, so its whole name is returned.
    EXPECT_STREQ(box.GetItemExtOffset(folder), "z");
    EXPECT_EQ(box.GetItemIcon(folder), 300);
    EXPECT_EQ(box.GetItemIcon(file), GetFileIconOffset("a.zip"));
}

TEST_F(FolderBoxTest, AttachFailsOnAMissingItemAndUnsubclassPutsTheProcedureBack)
{
    EXPECT_FALSE(box.Attach(999, &host, zips, 0, "*.*"));
    EXPECT_EQ(box.GetSafeHwnd(), nullptr);

    // The list box's procedure before subclassing, which Unsubclass must restore exactly.
    const auto own = ::GetWindowLongPtrA(list, GWLP_WNDPROC);
    ASSERT_TRUE(box.Attach(kListId, &host, zips, 0, "*.*"));
    EXPECT_NE(::GetWindowLongPtrA(list, GWLP_WNDPROC), own);
    EXPECT_TRUE(box.Unsubclass());
    EXPECT_EQ(::GetWindowLongPtrA(list, GWLP_WNDPROC), own);
    EXPECT_EQ(box.GetSafeHwnd(), nullptr);

    // Someone else's procedure on top of ours stays.
    ASSERT_TRUE(box.Attach(kListId, &host, zips, 0, "*.*"));
    // Putting the first procedure on top plays the part of a later subclass. Unsubclass must
    // refuse while the current procedure is not its own, as restoring then would cut the later one
    // out; once ours is back, it succeeds.
    const auto ours = ::SetWindowLongPtrA(list, GWLP_WNDPROC, own);
    EXPECT_FALSE(box.Unsubclass());
    ::SetWindowLongPtrA(list, GWLP_WNDPROC, ours);
    EXPECT_TRUE(box.Unsubclass());
}

TEST_F(FolderBoxTest, AHeldButtonBeyondAnEdgeScrollsAColumnAtATick)
{
    for (int i = 0; i < 30; ++i)
        AddFile(world.doc, zips, ("file" + std::to_string(100 + i) + ".dat").c_str());
    ASSERT_TRUE(box.Attach(kListId, &host, zips, 0, "*.dat"));
    // Rows of 16 pixels in a client 48 high make 48 / 16 = 3 rows a column. The scroll bar's
    // height is added to the window so that the client keeps its 48.
    box.SetItemHeight(0, 16);
    ::SetWindowPos(list, nullptr, 0, 0, 300, 48 + (::GetSystemMetrics(SM_CYHSCROLL)), SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    ::GetClientRect(list, &client);
    ASSERT_EQ(client.bottom / 16, 3) << "three rows a column";
    // 9 is a multiple of 3, the head of a column, so the list can put exactly this row at the top.
    box.SetTopIndex(9);
    ASSERT_EQ(box.GetTopIndex(), 9);
    // The cast packs -4 as 0xFFFC, which the box must read back as a signed coordinate to see it
    // left of the edge.
    auto move = [&](int x) { box.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(x), 10)); };
    // Ticks are sent by hand. No message loop runs here, so the real timer cannot add steps
    // between the checks.
    auto tick = [&](int id) { box.SendMessage(WM_TIMER, static_cast<WPARAM>(id)); };

    move(-4);
    EXPECT_EQ(box.m_nScrollTimer, kScrollBack);
    tick(kScrollBack);
    EXPECT_EQ(box.GetTopIndex(), 6);
    tick(kScrollBack);
    EXPECT_EQ(box.GetTopIndex(), 3);
    tick(kScrollForward); // not the running timer
    EXPECT_EQ(box.GetTopIndex(), 3);

    move(client.right + 2); // the other direction replaces the timer
    EXPECT_EQ(box.m_nScrollTimer, kScrollForward);
    tick(kScrollForward);
    EXPECT_EQ(box.GetTopIndex(), 6);

    move(50); // back inside: no timer
    EXPECT_EQ(box.m_nScrollTimer, kScrollNone);
    // KillTimer returns FALSE for a timer that does not exist, which proves that the window's
    // timer is gone and not just the member reset.
    EXPECT_FALSE(::KillTimer(list, kScrollForward));

    box.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(-4), 10)); // no button held
    EXPECT_EQ(box.m_nScrollTimer, kScrollNone);

    move(-4);
    box.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(-4), 10));
    EXPECT_EQ(box.m_nScrollTimer, kScrollNone);
    EXPECT_FALSE(::KillTimer(list, kScrollBack));

    move(-4);
    // A cancelled drag may never bring a button-up, so this message has to stop the timer as well.
    box.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(box.m_nScrollTimer, kScrollNone);
    EXPECT_FALSE(::KillTimer(list, kScrollBack));
}

TEST_F(FolderBoxTest, AnItemIsDrawnWithItsIconAndMarkedFromTheText)
{
    SmallIconStrip strip;
    ASSERT_NE(strip.m_strip, nullptr);
    ASSERT_TRUE(box.Attach(kListId, &host, zips, CFolderBox::kListFolders, "*.*"));
    MemoryPicture picture(200, 20);
    // Windows sends WM_DRAWITEM to the control's parent, so the message goes to the host, which
    // hands it on to the box.
    DRAWITEMSTRUCT item{ODT_LISTBOX,     kListId,           0, ODA_DRAWENTIRE, 0, list, picture.Dc(),
                        {0, 0, 200, 16}, box.GetItemData(0)};
    host.SendMessage(WM_DRAWITEM, kListId, reinterpret_cast<LPARAM>(&item));
    // The folder icon's middle, copied from the strip at offset 300.
    EXPECT_EQ(picture.At(6 + 10, 7), BitmapPixel(strip.m_strip, 300 + 10, 7));
    EXPECT_EQ(picture.At(2, 2), ::GetSysColor(COLOR_WINDOW));
    const COLORREF beforeMark = picture.At(190, 14);

    // Selected: inverted from x 29 on, the icon untouched.
    item.itemAction = ODA_SELECT;
    item.itemState = ODS_SELECTED;
    host.SendMessage(WM_DRAWITEM, kListId, reinterpret_cast<LPARAM>(&item));
    // The picture still holds the first drawing, and XOR with 0xFFFFFF inverts each channel: white
    // 0xFFFFFF would become 0. Pixel 28, just before the mark, must keep the window colour.
    EXPECT_EQ(picture.At(190, 14), beforeMark ^ 0xFFFFFF);
    EXPECT_EQ(picture.At(28, 14), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(picture.At(6 + 10, 7), BitmapPixel(strip.m_strip, 300 + 10, 7));

    // No item: nothing drawn.
    picture.Fill(RGB(1, 2, 3));
    // An item id of -1 is what an empty list passes when it has no row to draw.
    item.itemID = static_cast<UINT>(-1);
    item.itemAction = ODA_DRAWENTIRE;
    host.SendMessage(WM_DRAWITEM, kListId, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(picture.At(2, 2), RGB(1, 2, 3));
}

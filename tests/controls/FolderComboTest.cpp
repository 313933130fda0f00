// The folder combo over a catalogue made by hand: the list for a folder
// (roots and drives, the chain under its drive), a file entry below it,
// and the indentation of the drop-down against the edit part.
#include "ControlsFixture.h"

#include "app/controls/FolderCombo.h"
#include "app/controls/FolderItems.h"
#include "catalog/CatalogueWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Attaches the folder combo to a real drop-down list and checks which catalogue nodes it lists,
// how far each is indented and which is selected. The fixture builds C drive with Data and Zips
// below it, a D drive and a favourites node. m_nIndent holds the value of the row drawn last, so
// Rows draws the items one by one into a scratch picture and reads the member after each.
// SetFolder then refills an attached combo for another folder or file.
constexpr int kComboId = 1027;
// CBS_HASSTRINGS makes an owner-drawn combo keep its texts, without which GetLBText would return
// item data instead.
constexpr DWORD kComboStyle = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL;

class FolderComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data = world.Folder(world.drive, "Data");
        zips = world.Folder(data, "Zips");
        // Other beside Zips, and Music under the D drive, are there to be absent: only the chosen
        // folder's own chain is listed.
        world.Folder(data, "Other");
        archive = AddFile(world.doc, zips, "backup.zip");
        driveD = world.Folder(world.root, "D drive");
        // The flag is what makes this node a drive; without it, it would be an ordinary folder
        // below the root.
        world.doc.m_pFolders[driveD].flags |= FN_DRIVE;
        world.doc.m_pFolders[driveD].drive = 3;
        world.Folder(driveD, "Music");
        favorites = world.Folder(world.root, "Vaz Evedudavi");
        world.doc.m_pFolders[favorites].flags |= FN_FAVORITES;
        ASSERT_TRUE(host.Make(400, 300));
        combo = host.Child("COMBOBOX", nullptr, kComboStyle, kComboId, RECT{0, 0, 250, 200});
    }

    struct Row
    {
        std::string text;
        int indent;
    };
    // Each item's text and the indentation its drop-down row is drawn with.
    std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        MemoryPicture picture(250, 20);
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetLBText(i, text);
            DRAWITEMSTRUCT item{ODT_COMBOBOX, kComboId,     static_cast<UINT>(i), ODA_DRAWENTIRE,    0,
                                combo,        picture.Dc(), {0, 0, 250, 16},      box.GetItemData(i)};
            host.SendMessage(WM_DRAWITEM, kComboId, reinterpret_cast<LPARAM>(&item));
            // Read at once, since drawing the next row overwrites m_nIndent.
            rows.push_back({text.GetString(), box.m_nIndent});
        }
        return rows;
    }
    std::string Selected()
    {
        CString text;
        box.GetLBText(box.GetCurSel(), text);
        return text.GetString();
    }

    CatalogueWorld world;
    int data = -1, zips = -1, archive = -1, driveD = -1, favorites = -1;
    CFolderCombo box;
    CHostWnd host;
    HWND combo = nullptr;
};

}

TEST_F(FolderComboTest, TheChainOfAFolderIsIndentedUnderItsDrive)
{
    ASSERT_TRUE(box.Attach(kComboId, &host, zips, 16, ""));
    std::vector<std::string> texts;
    std::vector<int> indents;
    for (const Row& r : Rows()) {
        texts.push_back(r.text);
        indents.push_back(r.indent);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"My Computer", "C drive", "Data", "Zips", "D drive", "Vaz Evedudavi"}));
    // Each level below the drive adds 12 pixels: Data is at level 1 with 12 and Zips at level 2
    // with 24, while the root, the drives and the favourites node stay at 0.
    EXPECT_EQ(indents, (std::vector<int>{0, 0, 12, 24, 0, 0}));
    EXPECT_EQ(Selected(), "Zips");
    EXPECT_EQ(box.m_nDriveRoot, world.drive);
    EXPECT_EQ(ItemIndex(box.GetItemData(box.GetCurSel())), zips);
    EXPECT_TRUE(box.m_chain.empty()) << "the scratch chain is freed";
}

TEST_F(FolderComboTest, TheEditPartShowsTheFolderWithoutIndentation)
{
    SmallIconStrip strip;
    ASSERT_NE(strip.m_strip, nullptr);
    ASSERT_TRUE(box.Attach(kComboId, &host, zips, 16, ""));
    MemoryPicture picture(250, 20);
    // The edit part's rectangle does not start at 0.
    DRAWITEMSTRUCT item{ODT_COMBOBOX,   kComboId,         static_cast<UINT>(box.GetCurSel()),
                        ODA_DRAWENTIRE, ODS_COMBOBOXEDIT, combo,
                        picture.Dc(),   {3, 0, 240, 16},  box.GetItemData(box.GetCurSel())};
    // ODS_COMBOBOXEDIT marks this as the edit part, so the indentation is dropped. The icon is
    // still placed from the rectangle's left edge, which puts the tested pixel at 3 + 6 + 10 = 19.
    host.SendMessage(WM_DRAWITEM, kComboId, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(box.m_nIndent, 0);
    EXPECT_EQ(picture.At(3 + 6 + 10, 7), BitmapPixel(strip.m_strip, 300 + 10, 7));

    // In the list the same item's icon sits 24 pixels further in.
    picture.Fill(::GetSysColor(COLOR_WINDOW));
    // The refill above removes the edit part's icon, so the icon found at 24 + 6 + 10 = 40 comes
    // from this drawing, and x 16 must stay empty.
    item.rcItem = {0, 0, 250, 16};
    item.itemState = 0;
    host.SendMessage(WM_DRAWITEM, kComboId, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(box.m_nIndent, 24);
    EXPECT_EQ(picture.At(24 + 6 + 10, 7), BitmapPixel(strip.m_strip, 300 + 10, 7));
    EXPECT_EQ(picture.At(6 + 10, 7), ::GetSysColor(COLOR_WINDOW));
}

TEST_F(FolderComboTest, AFileEntryComesBelowItsFolderAndIsSelected)
{
    ASSERT_TRUE(box.Attach(kComboId, &host, zips, 16, ""));
    box.SetFolder(zips, archive);
    const std::vector<Row> rows = Rows();
    // The six rows of the plain chain plus the file, which takes row 4 directly after Zips and is
    // indented one step more: 24 + 12 = 36.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[4].text, "backup.zip");
    EXPECT_EQ(rows[4].indent, 36);
    EXPECT_EQ(Selected(), "backup.zip");
    // This is the row's item data and hides the fixture's folder index of the same name. The flag
    // tells a file entry from a folder, so the index must then be looked up among the files.
    const DWORD_PTR data = box.GetItemData(box.GetCurSel());
    EXPECT_TRUE(IsFlaggedItem(data));
    EXPECT_EQ(ItemIndex(data), archive);
}

TEST_F(FolderComboTest, OtherPlacesShowOnlyTheRootsAndDrives)
{
    ASSERT_TRUE(box.Attach(kComboId, &host, world.drive, 16, ""));
    EXPECT_EQ(box.GetCount(), 4); // root, C:, D:, "Vaz Evedudavi": nothing below C:
    EXPECT_EQ(Selected(), "C drive");
    box.SetFolder(favorites, -1);
    EXPECT_EQ(box.GetCount(), 4);
    EXPECT_EQ(Selected(), "Vaz Evedudavi");
    // The favourites node lies under no drive, so the drive root found by Attach must be reset to
    // -1.
    EXPECT_EQ(box.m_nDriveRoot, -1);
    box.SetFolder(world.root, -1);
    EXPECT_EQ(Selected(), "My Computer");
}

TEST_F(FolderComboTest, WithoutAParentAttachOnlyStores)
{
    // Having no parent counts as success, with the arguments stored and no window attached. A
    // parent without the control is a failure, as the 999 call shows.
    EXPECT_TRUE(box.Attach(kComboId, nullptr, zips, 16, "C:\\Data"));
    EXPECT_EQ(box.GetSafeHwnd(), nullptr);
    EXPECT_STREQ(box.m_strPath, "C:\\Data");
    EXPECT_FALSE(box.Attach(999, &host, zips, 16, ""));
    EXPECT_EQ(box.GetSafeHwnd(), nullptr);
}

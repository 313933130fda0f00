/*
 * Follows the state behind the location pane as it moves through a small catalogue. ShowLocation
 * takes either a path or a folder and file index, works out code, name, header, hint and picture,
 * and enters the place in the history. The parent target, shortcut arguments and history menus are
 * then derived from that state, so these tests call ShowLocation first. Going back through the
 * history needs BeginCommand before the move and EndOpen after it, or the move would count as a
 * new place.
 */
#include "views/LocationState.h"

#include "catalog/CatalogueFixtures.h"
#include "engine/catalogue/DriveList.h"
#include "framework/Menu.h"
#include "views/LocationKinds.h"
#include "views/LocationMarkup.h"

#include <gtest/gtest.h>

namespace {

// My Computer with the Vaz Evedudavi, a drive Q: (its own catalogue only:
// nothing here looks at the disk) holding Docs\Old and Docs\backup.zip.
class LocationStateTest : public ::testing::Test
{
protected:
    // Parents are added before their children because AddFolder needs the parent's index; -1
    // stands for no parent. The flags decide the location code later: FN_FAVORITES leads to 380
    // and FN_DRIVE to the drive's own code.
    void SetUp() override
    {
        root = AddFolder(doc, -1, "My Computer");
        doc.m_pFolders[root].flags |= FN_ROOT | FN_LISTED;
        list = AddFolder(doc, root, "Vaz Evedudavi");
        doc.m_pFolders[list].flags |= FN_FAVORITES | FN_LISTED;
        drive = AddFolder(doc, root, "Q:");
        doc.m_pFolders[drive].flags |= FN_DRIVE | FN_LISTED;
        doc.m_pFolders[drive].drive = kDrive;
        docs = AddFolder(doc, drive, "Docs");
        doc.m_pFolders[docs].flags |= FN_LISTED;
        old = AddFolder(doc, docs, "Old");
        doc.m_pFolders[old].flags |= FN_LISTED;
        zip = AddFile(doc, docs, "backup.zip");
    }

    // Drives count from A as 0, so 16 is Q and agrees with the name "Q:" given to the folder.
    static constexpr int kDrive = 16;
    CComputerDoc doc;
    CLocationState state;
    // Indices into the catalogue's folders, except zip, which is an index into its files.
    int root = -1, list = -1, drive = -1, docs = -1, old = -1, zip = -1;
};

} // namespace

TEST_F(LocationStateTest, ResolvesCodesAndPaths)
{
    struct Row
    {
        const char* what;
        int folder;
        int file;
        int code;
        const char* name;
        const char* path;
    };
    // The drive is left out because its code depends on the machine;
    // ADriveNotInTheDriveListHasNoRow covers it. The last two paths start with "My Computer",
    // while a path on a drive starts at the drive letter.
    const Row rows[] = {
        {"a folder", docs, -1, 300, "Docs", "Q:\\Docs"},
        {"a zip file", docs, zip, 100, "backup.zip", "Q:\\Docs\\backup.zip"},
        {"the root", root, -1, 460, "My Computer", "My Computer"},
        {"the list", list, -1, 380, "Vaz Evedudavi", "My Computer\\Vaz Evedudavi"},
    };
    for (const Row& row : rows) {
        // A null path means the two indices decide, and a file index other than -1 takes
        // precedence over its folder.
        ASSERT_TRUE(state.ShowLocation(doc, nullptr, row.folder, row.file, false)) << row.what;
        EXPECT_EQ(state.m_nCode, row.code) << row.what;
        EXPECT_EQ(state.m_strDisplayName, row.name) << row.what;
        EXPECT_EQ(state.m_history.PathAt(state.m_history.Current()), row.path) << row.what;
        EXPECT_EQ(state.m_strHeader, BuildLocationHeader(row.code, row.name)) << row.what;
        EXPECT_EQ(state.m_nPicture, FindLocationKind(row.code)->picture) << row.what;
    }
    // Four different places were shown, at history positions 0 to 3.
    EXPECT_EQ(state.m_history.Current(), 3);
}

TEST_F(LocationStateTest, APathShowsTheMyComputerRowOrAZip)
{
    // With a path the indices are -1, and the path alone must lead to both the folder and the
    // file.
    ASSERT_TRUE(state.ShowLocation(doc, "Q:\\Docs\\backup.zip", -1, -1, true));
    EXPECT_EQ(state.m_nFolder, docs);
    EXPECT_EQ(state.m_nFile, zip);
    EXPECT_EQ(state.m_nCode, 100);
    ASSERT_TRUE(state.ShowLocation(doc, "Q:\\Docs\\Old", -1, -1, true));
    EXPECT_EQ(state.m_nFolder, old);
    // A folder reached by path gets the computer's code 460, not 300, but still its own name.
    EXPECT_EQ(state.m_nCode, 460);
    EXPECT_EQ(state.m_strDisplayName, "Old");
    // Codes 300 and 460 share the same hint text, so building it for 300 gives the expected value.
    EXPECT_EQ(state.m_strHint, BuildLocationHint(300, true, ""));
    // Neither: the catalogue's root.
    ASSERT_TRUE(state.ShowLocation(doc, nullptr, -1, -1, false));
    EXPECT_EQ(state.m_nFolder, root);
    EXPECT_EQ(state.m_nCode, 460);
    // A drive the catalogue does not hold: nothing moves.
    EXPECT_FALSE(state.ShowLocation(doc, "R:\\gone", -1, -1, false));
    EXPECT_EQ(state.m_nFolder, root);
}

TEST_F(LocationStateTest, ADriveNotInTheDriveListHasNoRow)
{
    // A low word of 0xFFFF means the drive is not in the drive list. On a machine that has a drive
    // Q: the code would be a real one, so the test is skipped.
    if ((GetDriveIconOffset(kDrive) & 0xFFFF) != 0xFFFF)
        GTEST_SKIP() << "drive Q: exists here";
    // A folder is shown first to leave a known hint. The second call passes the opposite
    // statistics setting, so a rebuilt hint would differ from the saved one.
    ASSERT_TRUE(state.ShowLocation(doc, nullptr, docs, -1, true));
    const std::string hint = state.m_strHint;
    ASSERT_TRUE(state.ShowLocation(doc, nullptr, drive, -1, false));
    EXPECT_EQ(state.m_nCode, 65535);
    EXPECT_EQ(state.m_strHeader, "<p><aR><i=></a><p><aR><b><f=5></f></b><p><aR><r=90,></r></a><aR><r=65,></r></a>"
                                 "<aR><r=30,></r></a></p>");
    EXPECT_EQ(state.m_strHint, hint);
    EXPECT_EQ(state.m_nPicture, 679);
    // A bare drive gets a backslash after the colon, giving its root directory.
    EXPECT_EQ(state.ShortcutArguments(doc), "/e \"Q:\\\"");
}

TEST_F(LocationStateTest, GotoParentTargets)
{
    EXPECT_EQ(state.GotoParentTarget(doc), -1);  // before the first move
    state.ShowLocation(doc, nullptr, docs, zip, false);
    EXPECT_EQ(state.GotoParentTarget(doc), docs);  // leaves the archive, same folder
    state.ShowLocation(doc, nullptr, old, -1, false);
    EXPECT_EQ(state.GotoParentTarget(doc), docs);
    state.ShowLocation(doc, nullptr, root, -1, false);
    // The root has no parent, so the answer is the same -1 as before the first move.
    EXPECT_EQ(state.GotoParentTarget(doc), -1);
}

TEST_F(LocationStateTest, OpenRequestsAndTheFolderCombo)
{
    // The second argument says what the index means: 1 for a file, 0 for a folder. An index
    // outside the catalogue gives an empty path.
    EXPECT_EQ(CLocationState::OpenItemPath(doc, 1, zip), "Q:\\Docs\\backup.zip");
    EXPECT_EQ(CLocationState::OpenItemPath(doc, 0, old), "Q:\\Docs\\Old");
    EXPECT_EQ(CLocationState::OpenItemPath(doc, 1, 999), "");
    EXPECT_EQ(CLocationState::OpenItemPath(doc, 0, -1), "");
    EXPECT_EQ(CLocationState::FolderComboPath(doc, docs), "Q:\\Docs");
    EXPECT_EQ(CLocationState::FolderComboPath(doc, -1), "");
    // CB_ERR is what a combo box reports when nothing is selected.
    EXPECT_EQ(CLocationState::FolderComboPath(doc, CB_ERR), "");
}

TEST_F(LocationStateTest, ShortcutArguments)
{
    // The path is put in quotes because names such as "My Computer" contain spaces.
    const std::pair<int, const char*> rows[] = {
        {list, "/e \"My Computer\\Vaz Evedudavi\""}, {root, "/e \"My Computer\""}, {old, "/e \"Q:\\Docs\\Old\""}};
    for (const auto& [folder, arguments] : rows) {
        state.ShowLocation(doc, nullptr, folder, -1, false);
        EXPECT_EQ(state.ShortcutArguments(doc), arguments);
    }
    state.ShowLocation(doc, nullptr, docs, zip, false);
    // With a file shown, the argument names the zip itself and not its folder.
    EXPECT_EQ(state.ShortcutArguments(doc), "/e \"Q:\\Docs\\backup.zip\"");
}

TEST_F(LocationStateTest, HoldMenusShowShortPaths)
{
    state.ShowLocation(doc, nullptr, root, -1, false);
    state.ShowLocation(doc, nullptr, docs, -1, false);
    state.ShowLocation(doc, nullptr, docs, zip, false);
    // Added straight to the history, since ShowLocation refuses a path the catalogue does not
    // hold. It becomes the current place, with three older ones behind it.
    state.m_history.Add("R:\\gone\\x.zip");  // a place the catalogue lost since
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    state.FillHistoryMenu(menu, doc, HistoryDirection::back);
    ASSERT_EQ(menu.GetMenuItemCount(), 3u);
    // The nearest place comes first and the ids count up from there. The current place is not
    // listed.
    const std::pair<UINT, const char*> expected[] = {
        {33193, "Q:\\Docs\\backup.zip"}, {33194, "Q:\\Docs"}, {33195, "My Computer"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu.GetMenuItemID(i), expected[i].first);
        CString text;
        menu.GetMenuString(i, text, MF_BYPOSITION);
        EXPECT_STREQ(text.GetString(), expected[i].second);
    }
    // A place that can no longer be found is labelled with its stored path.
    EXPECT_EQ(HistoryMenuLabel(doc, "R:\\gone\\x.zip"), "R:\\gone\\x.zip");
    CMenu forward;
    ASSERT_TRUE(forward.CreatePopupMenu());
    state.FillHistoryMenu(forward, doc, HistoryDirection::forward);
    // The current place is the newest, so there is nothing to go forward to.
    EXPECT_EQ(forward.GetMenuItemCount(), 0u);
}

TEST_F(LocationStateTest, OpeningAHistoryEntryAddsNothing)
{
    state.ShowLocation(doc, nullptr, root, -1, false);
    state.ShowLocation(doc, nullptr, docs, -1, false);
    state.ShowLocation(doc, nullptr, old, -1, false);
    // From position 2 the first back entry is docs at 1, so the one after it is the root at 0.
    // BeginCommand returns the path and leaves the opening to the caller.
    const std::string path = state.m_history.BeginCommand(ID_HISTORY_BACK_FIRST + 1);
    EXPECT_EQ(path, "My Computer");
    ASSERT_TRUE(state.ShowLocation(doc, path.c_str(), -1, -1, false));
    state.m_history.EndOpen();
    EXPECT_EQ(state.m_nFolder, root);
    EXPECT_EQ(state.m_history.Current(), 0);
    // The newest position is still 2: nothing was added and the two later places were not cut off,
    // so going forward remains possible.
    EXPECT_EQ(state.m_history.Newest(), 2);
    EXPECT_TRUE(state.m_history.CanGoForward());
    EXPECT_FALSE(state.m_history.CanGoBack());
}

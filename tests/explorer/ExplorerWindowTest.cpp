// The Explorer and Navigator windows through the program's templates: the
// tree at creation and the pane ids, the bar-style commands, the Preview
// button, the window-state block read into a fresh window, and moving
// into an archive and out again with the history and the folder combo.
#include "ExplorerFixture.h"

#include "app/MainFrame.h"
#include "app/controls/FolderCombo.h"
#include "app/controls/CustomSplitter.h"
#include "app/controls/TiledToolBar.h"
#include "engine/archive/ZipDoc.h"
#include "framework/CmdUI.h"
#include "framework/Menu.h"
#include "framework/ToolBar.h"
#include "support/PumpMessages.h"
#include "support/ScreenCapture.h"
#include "engine/job/ZipObject.h"
#include "views/BrowseWindowHooks.h"
#include "views/ExplorerSubFrame.h"
#include "views/ZipExplorer.h"
#include "views/ZipNavigator.h"
#include "views/ZipView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
template <typename Frame>
bool CloseIsButton(Frame* window)
{
    // The Close button sits on the navigation bar. With no such bar shown, or with no command
    // 32951 on it, the answer is false, the same as for a separator.
    CNavigationBar* bar = window->ShownNavigationBar();
    const int index = bar != nullptr ? bar->CommandToIndex(32951) : -1;
    return index >= 0 && (bar->GetButtonStyle(index) & TBBS_SEPARATOR) == 0;
}

class ExplorerWindowTest : public ExplorerFixture
{
};

TEST_F(ExplorerWindowTest, ANavigatorShowsItsTreeAtCreationAnExplorerNot)
{
    CZipExplorer* explorer = OpenExplorer(m_folder.Path());
    CZipNavigator* navigator = OpenNavigator(m_folder.Path());
    ASSERT_NE(explorer, nullptr);
    ASSERT_NE(navigator, nullptr);

    EXPECT_FALSE(explorer->m_bTreeShown);
    EXPECT_FALSE(explorer->m_pTreeSplitter->IsWindowVisible());
    // The child with pane id 0xE900 is the one that fills the frame. Panes out of use carry
    // 0xE9FF, so these ids tell which part of the layout is active, apart from what is visible.
    EXPECT_EQ(explorer->m_pTreeSplitter->GetDlgCtrlID(), 0xE9FF);
    // Beside, alone: the beside splitter fills the window.
    EXPECT_EQ(explorer->m_nPlacement, PP_BESIDE);
    EXPECT_EQ(explorer->m_pBesideSplitter->GetDlgCtrlID(), 0xE900);
    EXPECT_EQ(explorer->m_pBelowSplitter->GetDlgCtrlID(), 0xE9FF);
    EXPECT_EQ(explorer->m_pFilesFrame->GetDlgCtrlID(), 0xE9FF);
    EXPECT_FALSE(explorer->m_pFilesFrame->IsWindowVisible());
    EXPECT_FALSE(explorer->m_pBelowSplitter->IsWindowVisible());

    EXPECT_TRUE(navigator->m_bTreeShown);
    EXPECT_TRUE(navigator->m_pTreeSplitter->IsWindowVisible());
    EXPECT_EQ(navigator->m_pTreeSplitter->GetDlgCtrlID(), 0xE900);
    // Below, in the tree splitter's second pane.
    EXPECT_EQ(navigator->m_nPlacement, PP_BELOW);
    EXPECT_EQ(::GetParent(navigator->m_pBelowSplitter->m_hWnd), navigator->m_pTreeSplitter->m_hWnd);
    // Inside a splitter the id counts from 0xE900 by pane, so 0xE901 is the pane to the right of
    // the first.
    EXPECT_EQ(navigator->m_pBelowSplitter->GetDlgCtrlID(), 0xE901);
    EXPECT_EQ(::GetParent(navigator->GetZipView()->m_hWnd), navigator->m_pBelowContainer->m_hWnd);

    // The tree panel goes and the arrangement takes the window's pane id.
    Command(navigator, 33211);
    EXPECT_FALSE(navigator->m_bTreeShown);
    EXPECT_EQ(::GetParent(navigator->m_pBelowSplitter->m_hWnd), navigator->m_hWnd);
    EXPECT_EQ(navigator->m_pBelowSplitter->GetDlgCtrlID(), 0xE900);
}

TEST_F(ExplorerWindowTest, BarStyleCommandsShowTheirBarAndSwitchTheCloseButton)
{
    CZipExplorer* explorer = OpenExplorer(m_folder.Path());
    CZipNavigator* navigator = OpenNavigator(m_folder.Path());
    ASSERT_NE(explorer, nullptr);
    ASSERT_NE(navigator, nullptr);
    // From the default options: Long in the Explorer, Short in the Navigator.
    ASSERT_EQ(explorer->ShownNavigationBar(), &explorer->m_wndLongBar);
    ASSERT_EQ(navigator->ShownNavigationBar(), &navigator->m_wndShortBar);

    // Each case starts from the bar the one before it left. Hide comes twice, so the run covers
    // going from a bar to none, from none to a bar and straight from one bar to another.
    const struct
    {
        UINT command;
        int explorerBar;   // index of the shown action bar, -1 none
        bool closeIsButton;
    } cases[] = {{33152, 0, false}, {33184, -1, true}, {33153, 1, false}, {33154, 2, false}, {33184, -1, true}};
    for (const auto& c : cases) {
        Command(explorer, c.command);
        Command(navigator, c.command);
        // A null pointer is the expected value for no bar, so the same comparison serves both
        // outcomes.
        CCorvTool* expected = c.explorerBar >= 0 ? &explorer->m_wndActionBars[static_cast<size_t>(c.explorerBar)] : nullptr;
        EXPECT_EQ(explorer->ShownActionBar(), expected) << c.command;
        if (expected != nullptr) {
            EXPECT_TRUE(expected->IsWindowVisible()) << c.command;
            // The action bars keep the tiled background, as the navigation bars do.
            auto* tiled = dynamic_cast<CTiledToolBar*>(explorer->ShownActionBar());
            ASSERT_NE(tiled, nullptr) << c.command;
            EXPECT_EQ(tiled->m_bTiled, 1) << c.command;
        }
        // The Navigator has no action bar to show, yet its Close button follows the command just
        // as the Explorer's does.
        EXPECT_EQ(navigator->ShownActionBar(), nullptr) << c.command;
        EXPECT_EQ(CloseIsButton(explorer), c.closeIsButton) << c.command;
        EXPECT_EQ(CloseIsButton(navigator), c.closeIsButton) << c.command;
    }
    // The navigation bar styles: the other bar, or none.
    Command(navigator, 33185);
    EXPECT_EQ(navigator->ShownNavigationBar(), &navigator->m_wndLongBar);
    EXPECT_FALSE(navigator->m_wndShortBar.IsWindowVisible());
    Command(navigator, 33187);
    EXPECT_EQ(navigator->ShownNavigationBar(), nullptr);
}

TEST_F(ExplorerWindowTest, ThePreviewButtonReturnsToTheLastOfBesideAndBelow)
{
    CZipExplorer* explorer = OpenExplorer(m_folder.Path());
    ASSERT_NE(explorer, nullptr);
    // The steps build on each other, and 33096 is the button. After Below and None it brings Below
    // back and then hides it again; after Beside and None it brings Beside back. The placement it
    // returns to is therefore the last one chosen by command, even with a None in between.
    const struct
    {
        UINT command;
        int placement;
    } steps[] = {{33069, PP_BELOW}, {33070, PP_NONE}, {33096, PP_BELOW}, {33096, PP_NONE},
                 {33068, PP_BESIDE}, {33070, PP_NONE}, {33096, PP_BESIDE}};
    for (const auto& s : steps) {
        Command(explorer, s.command);
        EXPECT_EQ(explorer->m_nPlacement, s.placement) << s.command;
        // The preview frame exists exactly while a preview is placed, so code that uses it has to
        // allow for null.
        EXPECT_EQ(explorer->m_pPreviewFrame != nullptr, s.placement != PP_NONE) << s.command;
    }
    // Without a preview the files frame holds the views and the pane id.
    Command(explorer, 33070);
    EXPECT_EQ(explorer->m_pFilesFrame->GetDlgCtrlID(), 0xE900);
    EXPECT_EQ(::GetParent(explorer->GetZipView()->m_hWnd), explorer->m_pFilesFrame->m_hWnd);
}

TEST_F(ExplorerWindowTest, ABlockReadIntoAFreshWindowGivesTheSameLayout)
{
    CZipExplorer* first = OpenExplorer(m_folder.Path());
    ASSERT_NE(first, nullptr);
    // The four commands choose the Large action bar, the Short navigation bar, the preview below
    // and the tree panel. Each differs from the Explorer's default layout, so a block that was not
    // applied could not pass by chance.
    for (UINT command : {33153u, 33186u, 33069u, 33211u})
        Command(first, command);
    WindowOptionRecord record = WindowOptionRecord::ExplorerDefaults();
    // With 1 as first argument the window writes its state into the record; with 0, as used
    // further down, it takes its state from the record.
    first->SaveWindowState(1, record);
    EXPECT_EQ(record.Int(0x10), AB_LARGE);
    EXPECT_EQ(record.Int(0x14), NB_SHORT);
    EXPECT_EQ(record.Int(0x1D), PP_BELOW);
    EXPECT_EQ(record.Byte(0x21), 1);

    // Another window of its own, not the first one reused.
    theApp.m_bReuseWindows = FALSE;
    // The second window opens at the archive, while the record was saved at the folder. The two
    // locations differ, so the path check below can tell whose location ended up in the record.
    CZipExplorer* second = OpenExplorer(m_zip);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    second->SaveWindowState(0, record);
    EXPECT_EQ(second->m_nActionStyle, AB_LARGE);
    // The stored style is not just copied into the member: the window also has to show the bar
    // that belongs to it.
    EXPECT_EQ(second->ShownActionBar(), &second->m_wndActionBars[1]);
    EXPECT_EQ(second->ShownNavigationBar(), &second->m_wndShortBar);
    EXPECT_EQ(second->m_nPlacement, PP_BELOW);
    EXPECT_TRUE(second->m_bTreeShown);
    EXPECT_EQ(second->m_pTreeSplitter->GetDlgCtrlID(), 0xE900);
    // The restored window writes its own location back.
    EXPECT_EQ(record.Path(), m_zip);

    WindowOptionRecord again = WindowOptionRecord::ExplorerDefaults();
    second->SaveWindowState(1, again);
    // The styles and placements are four-byte fields, whereas the tree flag at 0x21 is a single
    // byte and is compared by itself.
    for (size_t offset : {0x10, 0x14, 0x19, 0x1D})
        EXPECT_EQ(again.Int(offset), record.Int(offset)) << offset;
    EXPECT_EQ(again.Byte(0x21), record.Byte(0x21));

    // A record without its version and size is not read.
    WindowOptionRecord headless = again;
    // Only the version is spoilt, and the size keeps its valid value. The Small style is put in as
    // a marker: if the record were read, the window would no longer be at Large.
    headless.SetInt(0, 1);
    headless.SetInt(0x10, AB_SMALL);
    second->SaveWindowState(0, headless);
    EXPECT_EQ(second->m_nActionStyle, AB_LARGE);
}

// Into the archive from the folder list, up again, back and forward.
template <typename Frame>
void IntoTheArchiveAndOut(ExplorerFixture& fixture, Frame* window, int folder, int record, const std::string& zip,
                          const std::string& folderPath, const std::string& titlePrefix)
{
    // A failed assertion in this helper leaves the helper but not the test that called it. The
    // null check stands here because the callers pass the window on unchecked.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->LocationPath(), folderPath);
    // Files mode 1 goes with a folder location and 0 with an archive, and the checks below follow
    // the switch in both directions.
    EXPECT_EQ(window->m_nFilesMode, 1);

    // The record number is the archive's entry in the catalogue, passed on as if the item had been
    // opened in the folder list.
    window->SendMessage(WM_OPENITEM, 1, record);
    // Messages still waiting are handled before the checks, so that work the window posted to
    // itself is finished as well.
    PumpWaitingMessages();
    EXPECT_EQ(window->LocationPath(), zip);
    EXPECT_EQ(window->m_nFilesMode, 0);
    CZipDoc* doc = window->GetZipView()->GetDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->m_szPath, zip.c_str());
    const auto& members = window->GetZipView()->m_memberRecords;
    // Entries of -1 stand for no member. The archive has one member, so exactly one entry holds a
    // real record.
    EXPECT_EQ(std::count_if(members.begin(), members.end(), [](int r) { return r != -1; }), 1);
    EXPECT_TRUE(window->GetZipView()->IsWindowVisible());
    CString title;
    window->GetWindowText(title);
    EXPECT_EQ(std::string(title), titlePrefix + std::string(doc->GetTitle()));
    // The pointer is kept for the rest of the function, which works because none of the moves
    // below changes the navigation bar.
    CFolderCombo* combo = window->ShownNavigationBar()->m_pFolderCombo;
    EXPECT_EQ(combo->m_nFolder, folder);
    EXPECT_EQ(combo->m_nFile, record);

    // Going up is a move of its own and is added to the history, which now reads folder, archive,
    // folder.
    window->SendMessage(WM_COMMAND, 32774);
    EXPECT_EQ(window->LocationPath(), folderPath);
    EXPECT_EQ(window->m_nFilesMode, 1);
    // A plain folder has no file part, so the combo's file falls back to -1.
    EXPECT_EQ(combo->m_nFile, -1);

    // Back therefore leads into the archive again, not to the first folder entry, and Forward from
    // there returns to the folder.
    window->SendMessage(WM_COMMAND, 33190);
    EXPECT_EQ(window->LocationPath(), zip);
    window->SendMessage(WM_COMMAND, 33189);
    EXPECT_EQ(window->LocationPath(), folderPath);
    EXPECT_EQ(combo->m_nFolder, folder);
}

TEST_F(ExplorerWindowTest, AnExplorerGoesIntoAnArchiveAndOutInTheSameWindow)
{
    CZipExplorer* explorer = OpenExplorer(m_folder.Path());
    // The node and the record are looked up before the move, and the helper compares the folder
    // combo with the same numbers afterwards. The Explorer puts its own name in front of the
    // document title.
    IntoTheArchiveAndOut(*this, explorer, Node(m_folder.Path()), Record(m_zip), m_zip, m_folder.Path(),
                         "Vexlo Explorer - ");
    // A window takes one slot of the registry. One used slot after all the moves shows that none
    // of them opened a second window.
    int used = 0;
    for (CZipExplorer* slot : theApp.m_pExplorers)
        used += slot != nullptr ? 1 : 0;
    EXPECT_EQ(used, 1);
}

TEST_F(ExplorerWindowTest, ANavigatorGoesIntoAnArchiveAndOutInTheSameWindow)
{
    CZipNavigator* navigator = OpenNavigator(m_folder.Path());
    // The empty prefix means that a Navigator's title is the document's title alone.
    IntoTheArchiveAndOut(*this, navigator, Node(m_folder.Path()), Record(m_zip), m_zip, m_folder.Path(), "");
    int used = 0;
    for (CZipNavigator* slot : theApp.m_pNavigators)
        used += slot != nullptr ? 1 : 0;
    EXPECT_EQ(used, 1);
}

TEST_F(ExplorerWindowTest, AHistoryEntryWhoseFolderWasDeletedOpensNothing)
{
    CZipNavigator* navigator = OpenNavigator(m_sub);
    ASSERT_NE(navigator, nullptr);
    // Going up from the subfolder makes that subfolder the previous history entry, so Back will
    // aim at it.
    Command(navigator, 32774);
    ASSERT_EQ(navigator->LocationPath(), m_folder.Path());
    const int current = navigator->m_location.m_history.Current();

    // The folder is removed after it was visited, and it is empty, as RemoveDirectory requires.
    ASSERT_TRUE(::RemoveDirectoryA(m_sub.c_str()));
    Command(navigator, 33190);
    EXPECT_EQ(navigator->LocationPath(), m_folder.Path());
    // The history position must stay put along with the location. Had it moved, the next Back or
    // Forward would start from a place the window is not showing.
    EXPECT_EQ(navigator->m_location.m_history.Current(), current);
    EXPECT_EQ(navigator->m_nFilesMode, 1);
}


TEST_F(ExplorerWindowTest, OnlyTheExplorerDropsNewWindowAndTreePanelFromItsMenu)
{
    CZipExplorer* explorer = OpenExplorer(m_folder.Path());
    CZipNavigator* navigator = OpenNavigator(m_folder.Path());
    ASSERT_NE(explorer, nullptr);
    ASSERT_NE(navigator, nullptr);
    // Raw handles: nothing here may outlive a temporary wrapper.
    HMENU menu = ::GetMenu(explorer->m_hWnd);
    ASSERT_NE(menu, nullptr);
    HMENU file = ::GetSubMenu(menu, 0);
    HMENU view = ::GetSubMenu(menu, 1);
    ASSERT_NE(file, nullptr);
    ASSERT_NE(view, nullptr);
    // 57601 is the standard Open command. It comes first in this File menu because New Window,
    // which leads the shared one, is gone.
    EXPECT_EQ(::GetMenuItemID(file, 0), 57601u);
    HMENU preview = ::GetSubMenu(view, 0);
    ASSERT_NE(preview, nullptr);
    // Item 3 is the last of four here, and there is no sixth item, where the shared menu keeps the
    // tree panel command.
    EXPECT_EQ(::GetMenuItemCount(preview), 4);
    EXPECT_EQ(::GetMenuItemID(preview, 3), 33191u);

    // The Navigator's shared menu keeps both.
    HMENU shared = navigator->m_hMenuShared;
    ASSERT_NE(shared, nullptr);
    HMENU sharedFile = ::GetSubMenu(shared, 0);
    HMENU sharedView = ::GetSubMenu(shared, 1);
    ASSERT_NE(sharedFile, nullptr);
    ASSERT_NE(sharedView, nullptr);
    // 57648 is the standard New Window command.
    EXPECT_EQ(::GetMenuItemID(sharedFile, 0), 57648u);
    HMENU sharedPreview = ::GetSubMenu(sharedView, 0);
    ASSERT_NE(sharedPreview, nullptr);
    EXPECT_EQ(::GetMenuItemID(sharedPreview, 5), 33211u);

    // The Preview button's hold menu offers the tree panel instead.
    CMenu hold;
    ASSERT_TRUE(hold.CreatePopupMenu());
    // The window receives the menu handle in the message and adds its own items to the empty menu,
    // the last of them being the tree panel command.
    explorer->SendMessage(WM_USER + 33, 0, reinterpret_cast<LPARAM>(hold.GetSafeHmenu()));
    ASSERT_EQ(hold.GetMenuItemCount(), 2u);
    EXPECT_EQ(hold.GetMenuItemID(1), 33211u);
}

// The command states the window's update handlers give.
class StateProbe : public CCmdUI
{
public:
    // The start value of -1 means that the handler did not touch this state, which keeps it apart
    // from FALSE and from an unchecked 0.
    BOOL m_enabled = -1;
    int m_checked = -1;
    // The overrides just record what the handler asks for, so no menu item or button is needed.
    void Enable(BOOL on) override { m_enabled = on; }
    void SetCheck(int check) override { m_checked = check; }
};

template <typename Frame>
StateProbe StateOf(Frame* window, UINT id)
{
    StateProbe probe;
    probe.m_nID = id;
    // Passing FALSE keeps a command without a handler from being disabled, which would overwrite
    // the -1.
    probe.DoUpdate(window, FALSE);
    return probe;
}

TEST_F(ExplorerWindowTest, TheCommandStatesFollowTheWindow)
{
    CZipNavigator* navigator = OpenNavigator(m_folder.Path());
    ASSERT_NE(navigator, nullptr);
    // The checks mirror the Navigator's defaults: the preview below, the tree panel shown, no
    // action bar and the Short navigation bar. A -1 in a column says that the handler must leave
    // that state alone, so a toggle does not set its enabled state and a move does not set a check
    // mark.
    const struct
    {
        UINT id;
        BOOL enabled;
        int checked;
    } cases[] = {
        {33069, -1, 1},   {33068, -1, 0}, {33070, -1, 0}, {33096, -1, 1}, {33211, -1, 1}, {33184, -1, 1},
        {33152, -1, 0},   {33186, -1, 1}, {33185, -1, 0}, {33062, -1, 1}, {33191, -1, 0},
        {32774, TRUE, -1},    // the test folder has a parent
        {33190, FALSE, -1},   // nothing visited before
        {33189, FALSE, -1},
        {104, FALSE, -1},     // nothing selected
    };
    for (const auto& c : cases) {
        const StateProbe probe = StateOf(navigator, c.id);
        EXPECT_EQ(probe.m_enabled, c.enabled) << c.id;
        EXPECT_EQ(probe.m_checked, c.checked) << c.id;
    }
    // SetUp turned window reuse on, so the command turns it off. The check mark reads the
    // application's setting and not a copy in the window.
    Command(navigator, 33062);
    EXPECT_FALSE(theApp.m_bReuseWindows);
    EXPECT_EQ(StateOf(navigator, 33062).m_checked, 0);
}

TEST_F(ExplorerWindowTest, TheFolderComboOpensTheChosenFolderInTheSameWindow)
{
    CZipNavigator* navigator = OpenNavigator(m_sub);
    ASSERT_NE(navigator, nullptr);
    CNavigationBar* bar = navigator->ShownNavigationBar();
    ASSERT_NE(bar, nullptr);
    CFolderCombo* combo = bar->m_pFolderCombo;
    // The window starts in the subfolder, so choosing this parent is a real change of location.
    const int parent = Node(m_folder.Path());
    int index = -1;
    // The entries are matched by the catalogue node in their item data, which does not depend on
    // how the combo words its text.
    for (int i = 0; i < combo->GetCount(); ++i)
        if (static_cast<int>(combo->GetItemData(i)) == parent)
            index = i;
    ASSERT_NE(index, -1);
    combo->SetCurSel(index);
    // Selecting an entry from code sends no notification, so the test sends the one a user's
    // choice would cause, with 110 as the combo's control id.
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(110, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo->m_hWnd));
    EXPECT_EQ(navigator->LocationPath(), m_folder.Path());
    EXPECT_EQ(combo->m_nFolder, parent);
}
TEST_F(ExplorerWindowTest, ExplorerScreenshot)
{
    const char* path = ScreenshotPath();
    // Without a file name the case is skipped and not failed, so a normal run needs no screen to
    // capture.
    if (path == nullptr)
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    CZipExplorer* explorer = OpenExplorer(m_folder.Path());
    ASSERT_NE(explorer, nullptr);
    Command(explorer, 33152);   // the Captioned action bar
    Command(explorer, 33185);   // the Long navigation bar
    explorer->SetWindowPos(nullptr, 40, 40, 720, 460, SWP_NOZORDER);
    // Opening the archive's record puts its member list in the picture instead of the folder's
    // files.
    explorer->SendMessage(WM_OPENITEM, 1, Record(m_zip));
    EXPECT_TRUE(SaveWindowPicture(explorer, path));
}

TEST_F(ExplorerWindowTest, FavouritesScreenshot)
{
    const char* path = ScreenshotPath();
    if (path == nullptr)
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    CZipExplorer* explorer = OpenExplorer("My Computer\\Vaz Evedudavi");
    ASSERT_NE(explorer, nullptr);
    // This location has a files mode of its own, neither the archive's 0 nor the folder's 1.
    EXPECT_EQ(explorer->m_nFilesMode, 2);
    explorer->SetWindowPos(nullptr, 40, 40, 720, 460, SWP_NOZORDER);
    EXPECT_TRUE(SaveWindowPicture(explorer, path));
}

TEST_F(ExplorerWindowTest, NavigatorScreenshot)
{
    const char* path = ScreenshotPath();
    if (path == nullptr)
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    // The Navigator lives inside the main frame, so it is the frame that is sized, shown and
    // captured.
    theApp.m_pMainFrame->SetWindowPos(nullptr, 20, 20, 800, 560, SWP_NOZORDER);
    theApp.m_pMainFrame->ShowWindow(SW_SHOW);
    CZipNavigator* navigator = OpenNavigator(m_folder.Path());
    ASSERT_NE(navigator, nullptr);
    navigator->MDIMaximize();
    EXPECT_TRUE(SaveWindowPicture(theApp.m_pMainFrame, path));
}
}

TEST_F(ExplorerWindowTest, VirusScanRecordsTheArchiveAndTheShortcutTakesTheLocation)
{
    const BrowseWindowHooks saved = GetBrowseWindowHooks();
    BrowseWindowHooks hooks = saved;
    int scans = 0;
    std::string scanned;
    CObject* scannedView = nullptr;
    // The scan hook takes no arguments and finds its target in g_ZipObject. The values are copied
    // at the moment of the call, which proves that the window fills them in first.
    hooks.virusScan = [&] {
        ++scans;
        scanned = g_ZipObject.m_targetPath.GetString();
        scannedView = g_ZipObject.m_pSourceView;
    };
    std::vector<std::string> shortcuts;
    // Name and path are joined with a bar, so the search further down can match the path without
    // fixing the wording of the name.
    hooks.createDesktopShortcut = [&](int, const char* name, const char* path) {
        shortcuts.push_back(std::string(name) + "|" + path);
        return TRUE;
    };
    SetBrowseWindowHooks(hooks);

    CZipExplorer* explorer = OpenExplorer(m_folder.Path());
    ASSERT_NE(explorer, nullptr);
    // A folder is no archive to scan; its shortcut names the folder.
    Command(explorer, 33049);
    EXPECT_EQ(scans, 0);
    Command(explorer, 33055);
    ASSERT_EQ(shortcuts.size(), 1u);
    EXPECT_NE(shortcuts[0].find("|" + m_folder.Path()), std::string::npos) << shortcuts[0];

    CZipExplorer* archive = OpenExplorer(m_zip);
    ASSERT_NE(archive, nullptr);
    Command(archive, 33049);
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(scanned, m_zip);
    // The archive's file name is recorded without its folder, beside the full target path.
    EXPECT_EQ(std::string(g_ZipObject.m_archiveFileName), "one.zip");
    EXPECT_NE(scannedView, nullptr);

    // A Navigator makes no desktop shortcut.
    CZipNavigator* navigator = OpenNavigator(m_folder.Path());
    ASSERT_NE(navigator, nullptr);
    Command(navigator, 33055);
    // The count is still the 1 from the Explorer's folder shortcut.
    EXPECT_EQ(shortcuts.size(), 1u);
    // These globals outlive the test, while the windows and documents they refer to go in
    // TearDown, so the pointers are cleared here.
    g_ZipObject.m_pSourceView = nullptr;
    g_ZipObject.m_pCurrentDocument = nullptr;
    // The hooks set above refer to local variables of this test, so the saved ones go back before
    // those variables end.
    SetBrowseWindowHooks(saved);
}

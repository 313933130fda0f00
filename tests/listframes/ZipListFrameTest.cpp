// The Vaz Evedudavi frame and the list frame it is: its client and bars,
// the header and title-bar widths, the restore, the list and pane commands,
// and the list's open requests, which go to the main frame.
#include "ListFrameFixture.h"

#include "app/base/AppServices.h"
#include "app/base/ProgramMessages.h"
#include "app/controls/SplitFrameCommands.h"
#include "app/controls/SplitLayout.h"
#include "framework/BarStyles.h"
#include "framework/MenuSeam.h"
#include "support/PumpMessages.h"
#include "views/FilePane.h"
#include "views/TreeView.h"
#include "views/ZipListView.h"

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// GetWindowRect answers in screen coordinates. Mapping from the null window, the screen, with a
// count of 2 converts both corners of the rectangle in one call.
RECT RectInParent(HWND window)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}
}

TEST_F(ListFrameTest, AChildWithABorderInsetInTheDockingFrameAndKnownByTheGlobal)
{
    ASSERT_NE(MakeFrame(), nullptr);
    EXPECT_EQ(g_pZipListFrame, m_frame);
    EXPECT_EQ(::GetParent(m_frame->m_hWnd), m_dock->m_hWnd);
    const DWORD style = m_frame->GetStyle();
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_BORDER);
    EXPECT_EQ(style & (WS_DLGFRAME | WS_THICKFRAME | WS_POPUP), 0u);
    // Made inside, and again whenever the docking frame lays out its
    // children after a change of size.
    for (int width : {0, 200, 330}) {
        SCOPED_TRACE(width);
        // The pass with width 0 leaves the dock alone and so checks the place the frame was made
        // in. The other two resize the dock and ask for its layout before measuring.
        if (width != 0) {
            m_dock->SetWindowPos(nullptr, 0, 0, width, 500, SWP_NOMOVE | SWP_NOZORDER);
            m_dock->RecalcLayout();
        }
        // The dock's window rectangle in its own client coordinates.
        RECT dockWindow{};
        ::GetWindowRect(m_dock->m_hWnd, &dockWindow);
        ::MapWindowPoints(nullptr, m_dock->m_hWnd, reinterpret_cast<POINT*>(&dockWindow), 2);
        // The frame is held against the dock's whole window rectangle, not its client area: 5
        // pixels in at the left, top and right, and flush at the bottom.
        const RECT inside = RectInParent(m_frame->m_hWnd);
        EXPECT_EQ(inside.left, dockWindow.left + 5);
        EXPECT_EQ(inside.top, dockWindow.top + 5);
        EXPECT_EQ(inside.right, dockWindow.right - 5);
        EXPECT_EQ(inside.bottom, dockWindow.bottom);
    }
    // Destroying the frame has to clear the global too, or code that reaches the frame through it
    // would be left with a dangling pointer.
    m_frame->DestroyWindow();
    EXPECT_EQ(g_pZipListFrame, nullptr);
}

TEST_F(ListFrameTest, StartsFilesOnlyWithTheListActiveAndOwnedByTheMainFrame)
{
    ASSERT_NE(MakeFrame(), nullptr);
    EXPECT_EQ(m_frame->m_nViewMode, splitFilesOnly);
    EXPECT_EQ(TreeWidth(), 0);
    ASSERT_NE(m_frame->m_pFilesView, nullptr);
    ASSERT_NE(m_frame->m_pTreeView, nullptr);
    EXPECT_TRUE(m_frame->m_pFilesView->IsKindOf(RUNTIME_CLASS(CZipListView)));
    EXPECT_TRUE(m_frame->m_pTreeView->IsKindOf(m_frame->GetTreeViewClass()));
    EXPECT_EQ(m_frame->m_pFilesView->GetDocument(), &m_list);
    EXPECT_EQ(m_frame->m_pTreeView->GetDocument(), &m_list);
    EXPECT_EQ(m_frame->GetActiveView(), m_frame->m_pFilesView);
    // The list sits inside the frame but its owner is the main window. The open requests tested at
    // the end of these tests arrive there.
    EXPECT_EQ(m_frame->m_pFilesView->GetOwner(), m_main);
    // Six header panes, three title-bar panes; the tool bar hidden.
    EXPECT_EQ(m_frame->m_wndHeaderBar.GetPaneCount(), kHeaderPaneCount);
    EXPECT_EQ(m_frame->m_wndTitleBar.GetPaneCount(), kTitlePaneCount);
    EXPECT_TRUE(m_frame->m_wndTitleBar.IsWindowVisible());
    EXPECT_FALSE(m_frame->m_wndZipListTool.IsWindowVisible());
    EXPECT_EQ(m_frame->m_wndZipListTool.ButtonCount(), 2);
}

TEST_F(ListFrameTest, TheTitleBarStretchesItsMiddleButtonWithItsWidth)
{
    ASSERT_NE(MakeFrame(), nullptr);
    for (int cx : {90, 200, 60}) {
        SCOPED_TRACE(cx);
        // WM_SIZE is sent by hand, so the bar computes its panes for a width it does not really
        // have. The shared pane table and the bar's own panes must then agree with
        // ZipListTitleWidths, for example 31, 140 and 31 for 200.
        m_frame->m_wndTitleBar.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(cx, 24));
        const auto expected = ZipListTitleWidths(cx);
        for (int i = 0; i < kTitlePaneCount; ++i) {
            EXPECT_EQ(g_zipListTitlePanes[i].cx, expected[i]);
            EXPECT_EQ(g_zipListTitlePanes[i].cy, kTitlePaneHeight);
            EXPECT_EQ(PaneWidth(m_frame->m_wndTitleBar, i), expected[i]);
        }
    }
    // The bar's real width does the same.
    CRect bar;
    m_frame->m_wndTitleBar.GetClientRect(&bar);
    m_frame->m_wndTitleBar.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(bar.Width(), bar.Height()));
    // The middle rule written out once more, independent of ZipListTitleWidths: a bar of 318
    // pixels gives 258, and one of 90 or less gives 30.
    EXPECT_EQ(PaneWidth(m_frame->m_wndTitleBar, 1), bar.Width() <= 90 ? 30 : bar.Width() - 60);
}

TEST_F(ListFrameTest, ASecondListFrameStartsWithTheFirstOnesHeaderWidths)
{
    ASSERT_NE(MakeFrame(), nullptr);
    const int widths[] = {24, 150, 70, 80, 60, 120};
    // The six widths travel as a bare pointer in LPARAM, with 0 in WPARAM for the count. The array
    // has to stay alive until SendMessage returns, which it does because the call is synchronous.
    EXPECT_EQ(m_frame->SendMessage(WM_COLUMNWIDTHS, 0, reinterpret_cast<LPARAM>(widths)), 1);
    for (int i = 0; i < kHeaderPaneCount; ++i)
        EXPECT_EQ(PaneWidth(m_frame->m_wndHeaderBar, i), widths[i]) << i;
    m_frame->DestroyWindow();
    // The pointer refers to a destroyed frame from here on, so it is cleared before MakeFrame sets
    // up the next one. The widths survive because they live in g_listHeaderPanes, outside any
    // frame.
    m_frame = nullptr;
    // The table the next frame starts from.
    for (int i = 0; i < kHeaderPaneCount; ++i)
        EXPECT_EQ(g_listHeaderPanes[i].cx, widths[i]) << i;
    ASSERT_NE(MakeFrame(), nullptr);
    // Its files view then publishes the widths it measured, which the
    // table and the bar follow together.
    for (int i = 0; i < kHeaderPaneCount; ++i) {
        // The table is compared with the bar and not with the widths sent earlier, since the new
        // view has replaced those by its own measurements.
        EXPECT_EQ(PaneWidth(m_frame->m_wndHeaderBar, i), g_listHeaderPanes[i].cx) << i;
        EXPECT_EQ(g_listHeaderPanes[i].cy, kHeaderPaneHeight);
    }
}

TEST_F(ListFrameTest, AFilePanesFiveWidthsLeaveTheFolderPaneAlone)
{
    ASSERT_NE(MakeFrame(), nullptr);
    const int six[] = {24, 150, 70, 80, 60, 120};
    // Sets all six panes first, so that the sixth has a known width of 120 to be kept later on.
    m_frame->SendMessage(WM_COLUMNWIDTHS, 0, reinterpret_cast<LPARAM>(six));
    // A plain folder puts a file pane in the list's place.
    m_frame->ShowFolder(m_one);
    ASSERT_TRUE(m_frame->m_pFilesView->IsKindOf(RUNTIME_CLASS(CFilePane)));
    EXPECT_EQ(m_frame->ReportedWidthCount(), 5);
    // Exactly five entries: a handler that assumed six panes would read past the end of this
    // array.
    const int five[] = {30, 100, 50, 90, 40};
    // A count of 0 must work like an explicit 5. The frame then goes by ReportedWidthCount, which
    // has followed the view from the list to the file pane.
    for (WPARAM count : {WPARAM{0}, WPARAM{5}}) {
        SCOPED_TRACE(count);
        m_frame->SendMessage(WM_COLUMNWIDTHS, count, reinterpret_cast<LPARAM>(five));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(PaneWidth(m_frame->m_wndHeaderBar, i), five[i]) << i;
        // The sixth pane lies beyond the five reported widths and keeps the 120 from the six sent
        // at the start.
        EXPECT_EQ(PaneWidth(m_frame->m_wndHeaderBar, 5), 120);
    }
}

TEST_F(ListFrameTest, TheFilesViewsOwnColumnWidthsReachTheHeaderBar)
{
    ASSERT_NE(MakeFrame(), nullptr);
    // Widths this small will not come out of a real measurement, so a pane that still shows its
    // old value was not updated.
    const int six[] = {1, 2, 3, 4, 5, 6};
    m_frame->SendMessage(WM_COLUMNWIDTHS, 0, reinterpret_cast<LPARAM>(six));
    m_frame->ShowFolder(m_one);
    auto* pane = dynamic_cast<CFilePane*>(m_frame->m_pFilesView);
    ASSERT_NE(pane, nullptr);
    // The pane tells its parent, the inner splitter, which passes it on.
    pane->PublishColumnWidths();
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(PaneWidth(m_frame->m_wndHeaderBar, i), six[i]) << i;
    // The file pane publishes five widths, so the sixth pane still has the 6 set above.
    EXPECT_EQ(PaneWidth(m_frame->m_wndHeaderBar, 5), 6);
}

TEST_F(ListFrameTest, RestoringModeZeroAndAQuarterGivesAQuarterThenTheWholeWidth)
{
    // The frame reads the flag and the record while it is being made, so both are filled in before
    // MakeListFrame.
    g_bRestoringEnvironment = 1;
    g_FrameState = FrameStateRecord{};
    g_FrameState.type = FrameStateRecord::typeFinder;
    const float ratio = 0.25f;
    // The record field is an integer that carries the float's bits, so the bytes are copied.
    // Assigning the ratio would store 0.
    std::memcpy(&g_FrameState.splitterState, &ratio, sizeof ratio);
    g_FrameState.layoutState = splitTreeOnly;
    g_FrameState.listRect = {0, 0, 480, 300};
    CTestListFrame* frame = MakeListFrame(500, 320);
    // The flag is global. It is reset before the first assertion, because a failing ASSERT leaves
    // the test at once and would otherwise let later tests start in restore mode.
    g_bRestoringEnvironment = 0;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_nViewMode, splitTreeOnly);
    EXPECT_FLOAT_EQ(frame->m_fSplitRatio, 0.25f);
    // The tree pane was made a quarter of the recorded width wide, as high as the record.
    EXPECT_EQ(frame->m_treeAsked.cx, 120);
    EXPECT_EQ(frame->m_treeAsked.cy, 300);
    // The next size change gives the tree the whole width (less the splitter's bar).
    frame->SetWindowPos(nullptr, 0, 0, 420, 320, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    frame->GetClientRect(&client);
    int cur = 0, min = 0;
    frame->m_wndSplitter.GetColumnInfo(0, cur, min);
    // The ten pixels leave room for the splitter's bar. The exact column width depends on system
    // metrics and is not tested.
    EXPECT_GT(cur, client.Width() - 10);
}

TEST_F(ListFrameTest, APlainListFrameBuildsTheSameClientWithItsOwnHeaderBitmap)
{
    CTestListFrame* frame = MakeListFrame(500, 320);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_nViewMode, splitFilesOnly);
    EXPECT_TRUE(frame->m_pTreeView->IsKindOf(RUNTIME_CLASS(CTreeView)));
    EXPECT_TRUE(frame->m_pFilesView->IsKindOf(RUNTIME_CLASS(CZipListView)));
    EXPECT_EQ(frame->m_wndHeaderBar.GetPaneCount(), kHeaderPaneCount);
    EXPECT_EQ(frame->m_wndHeaderBar.GetOwner(), frame);
    // The bars are created once for the whole client.
    EXPECT_EQ(frame->m_nBars, 1);
    EXPECT_EQ(frame->m_treeAsked.cx, 0);   // files only
    EXPECT_EQ(frame->GetActiveView(), frame->m_pFilesView);
    // A bar that cannot be made fails the whole client.
    CTestListFrame::s_bFailBars = true;
    EXPECT_EQ(MakeListFrame(400, 300), nullptr);
    CTestListFrame::s_bFailBars = false;
}

TEST_F(ListFrameTest, BuildGoesToFilesOnlyUnlessSplitThenSearchesFromTheRoot)
{
    // This frame brings a tree that counts its scans and notes the view mode at each one, so the
    // test can see the search without its results.
    ASSERT_NE(MakeFrame(new CRecordingZipListFrame), nullptr);
    auto* tree = dynamic_cast<CRecordingTree*>(m_frame->m_pTreeView);
    ASSERT_NE(tree, nullptr);
    const struct
    {
        UINT modeCommand;
        int after;
    } cases[] = {{ID_TREE_PANE, splitFilesOnly}, {ID_SPLIT_PANE, splitBoth}, {ID_FILES_PANE, splitFilesOnly}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modeCommand);
        Command(c.modeCommand);
        EXPECT_TRUE(Enabled(ID_BUILD_ZIP_FAVORITES));
        // The count is taken after the mode command and just before the build, so the build alone
        // has to account for the one extra scan.
        const int scans = tree->m_nScans;
        Command(ID_BUILD_ZIP_FAVORITES);
        EXPECT_EQ(m_frame->m_nViewMode, c.after);
        EXPECT_EQ(tree->m_nScans, scans + 1);
        // The mode noted by the tree shows the order of the steps: the frame has already left the
        // tree-only mode when the search starts. The final mode alone would not tell.
        EXPECT_EQ(tree->m_nModeAtScan, c.after);
        // In the split mode the tree stays visible, so its width and the active view are checked
        // just for the cases that end in files only.
        if (c.after == splitFilesOnly) {
            EXPECT_EQ(TreeWidth(), 0);
            EXPECT_EQ(m_frame->GetActiveView(), m_frame->m_pFilesView);
        }
    }
}

TEST_F(ListFrameTest, ZipListToolShowsAndHidesTheToolBar)
{
    ASSERT_NE(MakeFrame(), nullptr);
    // The title bar's middle button shows the bar's state once the bars are updated.
    auto TitleButtonPressed = [&] {
        // The bar is refreshed directly, because the test does not run the idle loop in which the
        // framework would do it. Without this call the button would keep its former look.
        m_frame->m_wndTitleBar.OnUpdateCmdUI(m_frame, FALSE);
        const int index = m_frame->m_wndTitleBar.CommandToIndex(ID_ZIPLIST_TOOL);
        // CommandToIndex gives -1 for a missing button. Asking for index 1 covers that case and
        // also a button in the wrong place, and GetButtonStyle is reached just with a good index.
        return index == 1 && (m_frame->m_wndTitleBar.GetButtonStyle(index) & TBBS_CHECKED) != 0;
    };
    EXPECT_FALSE(TitleButtonPressed());
    CRect before;
    m_frame->m_wndSplitter.GetWindowRect(&before);
    EXPECT_TRUE(Enabled(ID_ZIPLIST_TOOL));
    EXPECT_EQ(Checked(ID_ZIPLIST_TOOL), 0);
    // The title bar's button and the views' "Toolbar" do the same.
    for (UINT toggle : {ID_ZIPLIST_TOOL, ID_TOOLBAR_ITEM}) {
        // Each command is sent twice, to show and then to hide, so the second one starts from the
        // same hidden bar as the first.
        SCOPED_TRACE(toggle);
        Command(toggle);
        EXPECT_TRUE(m_frame->m_wndZipListTool.IsWindowVisible());
        EXPECT_EQ(Checked(ID_ZIPLIST_TOOL), 1);
        EXPECT_TRUE(TitleButtonPressed());
        CRect shown;
        m_frame->m_wndSplitter.GetWindowRect(&shown);
        EXPECT_GT(shown.top, before.top);   // the layout made room for it
        Command(toggle);
        EXPECT_FALSE(m_frame->m_wndZipListTool.IsWindowVisible());
        EXPECT_EQ(Checked(ID_ZIPLIST_TOOL), 0);
        EXPECT_FALSE(TitleButtonPressed());
        CRect hidden;
        m_frame->m_wndSplitter.GetWindowRect(&hidden);
        // Hiding must give the room back in full: the splitter's top returns to exactly where it
        // was.
        EXPECT_EQ(hidden.top, before.top);
    }
}

TEST_F(ListFrameTest, ClearingEmptiesTheListKeepsTheFilterAndStaysEnabled)
{
    ASSERT_NE(MakeFrame(), nullptr);
    for (UINT clear : {ID_CLEAR_ZIP_FAVORITES, ID_LIST_CLEAR}) {
        SCOPED_TRACE(clear);
        // Marked anew in each pass, because the clear command of the pass before has emptied the
        // list.
        ASSERT_EQ(m_list.MarkFolder(m_one, LN_MARKED), 1);
        ASSERT_TRUE(m_list.IsMarkedFolder(m_one));
        // Gives the header bar an offset, so that the return to 0 checked for ID_LIST_CLEAR is a
        // real change.
        m_frame->m_wndHeaderBar.ScrollBy(35);
        EXPECT_TRUE(Enabled(clear));
        Command(clear);
        EXPECT_FALSE(m_list.IsMarkedFolder(m_one));
        EXPECT_STREQ(m_list.GetFilterText(), "*.ZIP");
        EXPECT_TRUE(Enabled(clear));
        if (clear == ID_LIST_CLEAR)
            EXPECT_EQ(m_frame->m_wndHeaderBar.GetScrollOffset(), 0);
    }
}

TEST_F(ListFrameTest, WithoutAFilterTheListAndPaneCommandsAreUnavailable)
{
    ASSERT_NE(MakeFrame(), nullptr);
    const UINT commands[] = {ID_SEARCH_SUBFOLDERS, ID_LIST_CLEAR, ID_TREE_PANE, ID_SPLIT_PANE, ID_CLEAR_ZIP_FAVORITES};
    // The filter is emptied in the document itself. The enabled states are worked out when asked,
    // so no notice to the frame is needed.
    m_list.m_strFilter.Empty();
    for (UINT id : commands)
        EXPECT_FALSE(Enabled(id)) << id;
    // Kept out of the array because it stays disabled after the filter is back: the frame already
    // shows files only, and a pane command equal to the current mode is refused.
    EXPECT_FALSE(Enabled(ID_FILES_PANE));
    m_list.m_strFilter = "*.ZIP";
    for (UINT id : commands)
        EXPECT_TRUE(Enabled(id)) << id;
    // Files only already: the splitter frame's rule.
    EXPECT_FALSE(Enabled(ID_FILES_PANE));
    // The plain tree has no search of its own: nothing happens.
    Command(ID_SEARCH_SUBFOLDERS);
}

TEST_F(ListFrameTest, SearchSubfoldersIsTheTreesSearch)
{
    ASSERT_NE(MakeFrame(new CRecordingZipListFrame), nullptr);
    auto* tree = dynamic_cast<CRecordingTree*>(m_frame->m_pTreeView);
    ASSERT_NE(tree, nullptr);
    Command(ID_SEARCH_SUBFOLDERS);
    // The build command moves the scan counter, and this one moves the other. Checking both keeps
    // the two commands from being confused.
    EXPECT_EQ(tree->m_nMarkReleases, 1);
    EXPECT_EQ(tree->m_nScans, 0);
}

TEST_F(ListFrameTest, TheListMenuOpensUnderTheTitleBarAndHelpPlaysItsTopic)
{
    ASSERT_NE(MakeFrame(), nullptr);
    std::vector<std::string> items;
    MenuRequest seen;
    // The handler stands in for the popup menu, which would otherwise wait for a user. It notes
    // the request and returns 0, so no item is chosen.
    CMenuSeam::SetHandler([&](const MenuRequest& request) -> UINT {
        seen = request;
        for (const MenuItem& item : request.items)
            items.push_back(item.id == 0 && item.text.empty() ? "-" : item.text);
        return 0;
    });
    EXPECT_TRUE(Enabled(ID_ZIPLIST_MENU));
    Command(ID_ZIPLIST_MENU);
    // The handler refers to local variables of this test, so it is removed as soon as the menu
    // command is done.
    CMenuSeam::SetHandler({});
    const std::vector<std::string> expected = {"Clear Vaz Evedudavi", "Build Vaz Evedudavi", "-",
                                               "Single click to Open", "-", "Hide Vaz Evedudavi"};
    EXPECT_EQ(items, expected);
    CRect bar;
    m_frame->m_wndTitleBar.GetWindowRect(&bar);
    // The menu's corner is the lower left corner of the title bar in screen coordinates, as
    // GetWindowRect gives them.
    EXPECT_EQ(seen.x, bar.left);
    EXPECT_EQ(seen.y, bar.bottom);
    EXPECT_EQ(seen.owner, m_frame->m_hWnd);

    // The list and the Vaz Evedudavi tree answer the framework's Help
    // themselves while active; the frame answers it when no view is.
    std::vector<std::string> topics;
    // The former handler is kept and put back after the last help command, since this one writes
    // into a local vector.
    auto previous = AppServices::SetShowHelp([&](const char* topic) { topics.emplace_back(topic); });
    Command(57670);
    Command(ID_TREE_PANE);
    ASSERT_EQ(m_frame->GetActiveView(), m_frame->m_pTreeView);
    Command(57670);
    // The same command has now been sent with the list active and with the tree active. Without an
    // active view it falls through to the frame, which gives the third topic.
    m_frame->SetActiveView(nullptr);
    Command(57670);
    AppServices::SetShowHelp(previous);
    EXPECT_EQ(topics, (std::vector<std::string>{"Contents", "Contents", "Vaz Evedudavi"}));
}

TEST_F(ListFrameTest, HideAsksTheMainFrameToShowOrHideTheZipList)
{
    ASSERT_NE(MakeFrame(), nullptr);
    EXPECT_TRUE(Enabled(ID_HIDE_ZIPLIST));
    // The main frame here has no handler: the command only has to reach it.
    Command(ID_HIDE_ZIPLIST);
    EXPECT_TRUE(::IsWindow(m_frame->m_hWnd));
}

namespace
{
// Notes the open requests that reach a window.
struct OpenRequests
{
    std::vector<std::pair<WPARAM, LPARAM>> seen;
    // A window subclass procedure. The last argument carries the OpenRequests object given to
    // SetWindowSubclass, so no global is needed to find it.
    static LRESULT CALLBACK Note(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
    {
        if (message == WM_OPENITEM) {
            // The request is noted and answered here. Returning 1 keeps it from the main frame's
            // own handling, so nothing is really opened; other messages pass on.
            reinterpret_cast<OpenRequests*>(data)->seen.emplace_back(wParam, lParam);
            return 1;
        }
        return ::DefSubclassProc(wnd, message, wParam, lParam);
    }
};
}

TEST_F(ListFrameTest, OpeningAZipFileOfTheListAsksTheMainFrame)
{
    const int file = AddFile(m_world.doc, m_one, "fav.zip");
    ASSERT_NE(MakeFrame(), nullptr);
    ASSERT_EQ(m_list.MarkFolder(m_one, LN_MARKED), 1);
    auto* view = dynamic_cast<CZipListView*>(m_frame->m_pFilesView);
    ASSERT_NE(view, nullptr);
    // These are indices into the view's record block, not catalogue keys. OpenItem takes such an
    // index, while the request it sends carries the key of the file.
    const std::vector<int> rows = view->m_records.Order();
    ASSERT_EQ(rows.size(), 1u);
    OpenRequests requests;
    // The object is a local, so the subclass is taken off again before it goes. The request must
    // arrive during OpenItem: one that was posted would come after the removal and be missed.
    ASSERT_TRUE(::SetWindowSubclass(m_main->m_hWnd, OpenRequests::Note, 1, reinterpret_cast<DWORD_PTR>(&requests)));
    view->OpenItem(rows[0]);
    ::RemoveWindowSubclass(m_main->m_hWnd, OpenRequests::Note, 1);
    EXPECT_EQ(requests.seen, (std::vector<std::pair<WPARAM, LPARAM>>{{1, file}}));
}

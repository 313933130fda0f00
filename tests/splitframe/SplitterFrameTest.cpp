// The splitter frame: its three view modes, the ratio kept across resizes,
// the header bar's fixed row, showing folders with the files view replaced
// by kind, Goto Parent, the sorts, the restore of placement, ratio and mode.
#include "SplitFrameFixture.h"

#include "app/base/FrameStateRecord.h"
#include "app/base/ProgramMessages.h"
#include "app/controls/SplitFrameCommands.h"
#include "app/controls/SplitFrameHooks.h"
#include "app/controls/SplitLayout.h"
#include "app/controls/SplitterSubFrame.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace
{
// The width inside the borders, which is what the split ratio is applied to; a frame asked to be
// 600 wide may have less than that to share out.
int ClientWidth(CWnd* wnd)
{
    CRect r;
    wnd->GetClientRect(&r);
    return r.Width();
}

// The outer height, borders included, because a pane's whole window is what has to fill its row.
int WindowHeight(CWnd* wnd)
{
    CRect r;
    wnd->GetWindowRect(&r);
    return r.Height();
}

// Installs hooks for one test and puts back what was there.
class ScopedHooks
{
public:
    // SetSplitFrameHooks hands back the hooks it replaces, and they are kept here for the
    // destructor. A test names just the hooks it needs; the other members of the set take their
    // default values.
    explicit ScopedHooks(SplitFrameHooks hooks) : m_previous(SetSplitFrameHooks(std::move(hooks))) {}
    // Runs on an early return from a failed ASSERT as well. The hooks capture locals of the test
    // by reference, so declare a ScopedHooks after those locals: it is then destroyed first and no
    // hook outlives what it writes to.
    ~ScopedHooks() { SetSplitFrameHooks(std::move(m_previous)); }
    // A copy would put the previous hooks back a second time, perhaps over hooks installed since.
    ScopedHooks(const ScopedHooks&) = delete;
    ScopedHooks& operator=(const ScopedHooks&) = delete;

private:
    SplitFrameHooks m_previous;
};

int32_t BitsOf(float value)
{
    // The bytes are copied because a cast would convert the value: 0.25f would become 0, while its
    // bits read as an integer are 0x3E800000.
    int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
}

// Plain arithmetic, no window needed. The split width is cut down to whole pixels, so 333 * 0.4 =
// 133.2 gives 133, and a negative width gives 0 in tree-only and split mode alike.
TEST(SplitLayout, TreeColumnWidthByMode)
{
    struct Case
    {
        int mode;
        int width;
        float ratio;
        int expected;
    } cases[] = {
        {splitTreeOnly, 600, 0.4f, 600}, {splitBoth, 600, 0.4f, 240}, {splitBoth, 333, 0.4f, 133},
        {splitBoth, 600, 0.25f, 150},    {splitFilesOnly, 600, 0.4f, 0}, {splitTreeOnly, -5, 0.4f, 0},
        {splitBoth, -100, 0.4f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TreeColumnWidth(c.mode, c.width, c.ratio), c.expected) << c.mode << " " << c.width;
}

// The range includes both ends, so 0 and 1 come back unchanged. NaN has a case of its own because
// it compares false with everything: a test for "below 0 or above 1" would let it through.
TEST(SplitLayout, RestoredRatioOutsideZeroToOneIsTheDefault)
{
    struct Case
    {
        float stored;
        float expected;
    } cases[] = {
        {1.7f, 0.4f}, {-0.1f, 0.4f}, {std::numeric_limits<float>::quiet_NaN(), 0.4f},
        {std::numeric_limits<float>::infinity(), 0.4f}, {0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RestoredSplitRatio(c.stored), c.expected) << c.stored;
    // The bits go through unchanged, so the float can be compared for exact equality.
    EXPECT_EQ(SplitRatioFromBits(BitsOf(0.3f)), 0.3f);
    for (int mode : {0, 1, 2})
        EXPECT_EQ(RestoredViewMode(mode), mode);
    EXPECT_EQ(RestoredViewMode(3), splitFilesOnly);
    EXPECT_EQ(RestoredViewMode(-1), splitFilesOnly);
}

TEST(SplitLayout, SortKeysOfTheSortCommands)
{
    // The commands are written as numbers, so a changed constant shows up here. 32781 and 32782
    // have no sort key and give 0; SortCommandsSendTheirKeys checks that such commands never reach
    // the sort hook.
    const std::pair<UINT, int> cases[] = {{32776, 4}, {32777, 2}, {32780, 10}, {32778, 6},
                                          {32779, 8}, {32783, 16}, {32781, 0},  {32782, 0}};
    for (const auto& [command, key] : cases)
        EXPECT_EQ(SortKeyForCommand(command), key) << command;
}

TEST_F(SplitFrameTest, StartsWithTheFilesOnlyAndSwitchesModes)
{
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    EXPECT_EQ(m_frame->m_nViewMode, splitFilesOnly);
    EXPECT_EQ(m_frame->m_fSplitRatio, 0.4f);
    EXPECT_EQ(TreeWidth(), 0);
    // The command of the mode in force is the disabled one, and the other two stay enabled; the
    // same holds after each switch below.
    EXPECT_FALSE(Enabled(ID_FILES_PANE));
    EXPECT_TRUE(Enabled(ID_SPLIT_PANE));
    EXPECT_TRUE(Enabled(ID_TREE_PANE));

    Command(ID_SPLIT_PANE);
    EXPECT_EQ(m_frame->m_nViewMode, splitBoth);
    // Computed from the real client width and cut to an int the same way as the layout does it, so
    // the comparison can be exact.
    EXPECT_EQ(TreeWidth(), static_cast<int>(ClientWidth(m_frame) * 0.4f));
    EXPECT_FALSE(Enabled(ID_SPLIT_PANE));
    EXPECT_TRUE(Enabled(ID_FILES_PANE));

    Command(ID_TREE_PANE);
    EXPECT_EQ(m_frame->m_nViewMode, splitTreeOnly);
    EXPECT_EQ(FilesWidth(), 0);
    // Up to 9 pixels may be missing from the full client width.
    EXPECT_GT(TreeWidth(), ClientWidth(m_frame) - 10);
    // A pane of no width must not stay active, so the active view moves to the one that can still
    // be seen; the switch back to the files checks the other direction.
    EXPECT_EQ(m_frame->GetActiveView(), m_frame->m_pTreeView);
    EXPECT_FALSE(Enabled(ID_TREE_PANE));

    Command(ID_FILES_PANE);
    EXPECT_EQ(m_frame->m_nViewMode, splitFilesOnly);
    EXPECT_EQ(TreeWidth(), 0);
    EXPECT_EQ(m_frame->GetActiveView(), m_frame->m_pFilesView);
}

TEST_F(SplitFrameTest, SplitPaneWhileSplitDoesNothing)
{
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    Command(ID_SPLIT_PANE);
    // Taken at the ratio 0.4, so close to 240 in this frame. A second layout at 0.1 would bring it
    // down to about 60, too far off to be mistaken for rounding.
    const int width = TreeWidth();
    // Were it applied again, the new ratio would show.
    m_frame->m_fSplitRatio = 0.1f;
    Command(ID_SPLIT_PANE);
    EXPECT_EQ(TreeWidth(), width);
}

TEST_F(SplitFrameTest, SplitModeKeepsTheRatioAcrossResizes)
{
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    Command(ID_SPLIT_PANE);
    // The widths go up and down in one frame without a reset. A ratio worked out again from the
    // truncated pixel width after each resize could drift, and a fixed pixel width would fail at
    // the first step.
    for (int width : {800, 450, 300, 731}) {
        m_frame->MoveWindow(0, 0, width, 350);
        EXPECT_EQ(TreeWidth(), static_cast<int>(ClientWidth(m_frame) * 0.4f)) << width;
        CRect tree;
        m_frame->m_pTreeView->GetWindowRect(&tree);
        EXPECT_EQ(tree.Width(), TreeWidth()) << width;
    }
    // A restored ratio holds as well.
    FrameStateRecord record;
    // The record has no float for the ratio: splitterState holds its bits and layoutState holds
    // the mode.
    record.splitterState = BitsOf(0.25f);
    record.layoutState = splitBoth;
    m_frame->TakeRestoredLayout(record);
    // The width is checked after this resize, so the test does not settle whether taking the
    // record lays the panes out by itself.
    m_frame->MoveWindow(0, 0, 640, 350);
    EXPECT_EQ(TreeWidth(), static_cast<int>(ClientWidth(m_frame) * 0.25f));
    // A move alone changes nothing.
    m_frame->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(TreeWidth(), static_cast<int>(ClientWidth(m_frame) * 0.25f));
}

TEST_F(SplitFrameTest, RestoredRatioOfOnePointSevenGivesTheDefault)
{
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    FrameStateRecord record;
    record.splitterState = BitsOf(1.7f);
    // 9 is no view mode, so both fields of this record are bad and each must fall back by itself:
    // the ratio to 0.4, the mode to files only.
    record.layoutState = 9;
    m_frame->TakeRestoredLayout(record);
    EXPECT_EQ(m_frame->m_fSplitRatio, 0.4f);
    EXPECT_EQ(m_frame->m_nViewMode, splitFilesOnly);
    Command(ID_SPLIT_PANE);
    EXPECT_EQ(TreeWidth(), static_cast<int>(ClientWidth(m_frame) * 0.4f));
    // Had 1.7 been kept, the tree column would want 1020 of 600 pixels and leave the files
    // nothing.
    EXPECT_GT(FilesWidth(), 0);
}

TEST_F(SplitFrameTest, HeaderBarRowStaysTwentyThreePixels)
{
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    for (int height : {400, 250, 120, 80}) {
        m_frame->MoveWindow(0, 0, 600, height);
        EXPECT_EQ(WindowHeight(&m_frame->m_wndHeaderBar), kHeaderRowHeight) << height;
        CRect inside;
        m_frame->m_wndSplitTool.GetClientRect(&inside);
        // The expected height starts from the tool's client area, so it holds whatever the frame's
        // own borders and caption take away.
        EXPECT_EQ(WindowHeight(m_frame->m_pFilesView), FilesRowHeight(inside.Height() - 4, 1)) << height;
    }
    // Less than the row: the files view gets no height.
    m_frame->MoveWindow(0, 0, 600, 40);
    EXPECT_EQ(WindowHeight(m_frame->m_pFilesView), 0);
}

TEST_F(SplitFrameTest, TheHeaderBarRowCannotBeDragged)
{
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    CSplitTool& tool = m_frame->m_wndSplitTool;
    CRect header;
    m_frame->m_wndHeaderBar.GetWindowRect(&header);
    // Mouse messages carry client coordinates, so the bar's screen rectangle is converted first.
    // One pixel above its top lies the gap between the two rows, where a drag would begin.
    tool.ScreenToClient(&header);
    const LPARAM gap = MAKELPARAM(50, header.top - 1);
    tool.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, gap);
    EXPECT_FALSE(tool.IsTracking());
    // The move and the release are sent even though no tracking began, so that a drag taken up
    // later in the sequence would show in the bar's height.
    tool.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 40));
    tool.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 40));
    EXPECT_EQ(WindowHeight(&m_frame->m_wndHeaderBar), kHeaderRowHeight);
}

TEST_F(SplitFrameTest, OuterSplitterTracksWithoutMovingTheFocus)
{
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    Command(ID_SPLIT_PANE);
    // The frame is activated first so that its view can hold the focus. The ASSERT on the focus
    // matters: if the view did not have it, the later comparisons would prove nothing.
    m_frame->MDIActivate();
    m_frame->m_pFilesView->SetFocus();
    HWND focus = ::GetFocus();
    ASSERT_EQ(focus, m_frame->m_pFilesView->m_hWnd);
    m_frame->m_wndSplitter.StartTracking(CSplitterWnd::columnBar1);
    EXPECT_TRUE(m_frame->m_wndSplitter.IsTracking());
    EXPECT_EQ(::GetFocus(), focus);
    // TRUE accepts the new position, so the end of a completed drag is covered as well as its
    // start.
    m_frame->m_wndSplitter.StopTracking(TRUE);
    EXPECT_EQ(::GetFocus(), focus);
}

TEST_F(SplitFrameTest, ShowingFoldersReplacesTheFilesViewByKind)
{
    const int data = m_world.Folder(m_world.drive, "Data");
    const int favorites = m_world.Folder(m_world.root, "Vaz Evedudavi");
    // Folder takes just a parent and a name, so the flag is set by hand on the new record.
    m_world.doc.m_pFolders[favorites].flags |= FN_FAVORITES;
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    // Kept to show that a folder of the same kind is listed in the view already there, with no new
    // one made.
    CView* first = m_frame->m_pFilesView;
    m_frame->SendMessage(WM_OPENITEM, 0, data);
    EXPECT_EQ(m_frame->m_pFilesView, first);
    EXPECT_EQ(FilesView()->m_listed, std::vector<int>{data});

    // The files view is made active before it is replaced, so the frame has to pass the active
    // state on to the new view and not keep a pointer to the old one.
    m_frame->SetActiveView(m_frame->m_pFilesView);
    m_frame->SendMessage(WM_OPENITEM, 0, favorites);
    EXPECT_EQ(m_frame->GetActiveView(), m_frame->m_pFilesView);
    // The kind is compared, not the address: a new view could be allocated where the old one was.
    ASSERT_TRUE(m_frame->m_pFilesView->IsKindOf(RUNTIME_CLASS(CZipListStandIn)));
    EXPECT_EQ(m_frame->m_pFilesView->GetDocument(), &m_listDoc);
    EXPECT_EQ(FilesView()->m_nInitialUpdates, 1);
    EXPECT_EQ(FilesView()->m_listed, std::vector<int>{favorites});
    // The new view must stand in the same pane of the inner splitter, above a header bar that has
    // kept its height.
    EXPECT_EQ(m_frame->m_wndSplitTool.GetPane(0, 0), m_frame->m_pFilesView);
    EXPECT_EQ(WindowHeight(&m_frame->m_wndHeaderBar), kHeaderRowHeight);

    m_frame->SendMessage(WM_OPENITEM, 0, data);
    EXPECT_TRUE(m_frame->m_pFilesView->IsKindOf(RUNTIME_CLASS(CFilePaneStandIn)));
    // The document changes together with the view: the list works on m_listDoc, the file pane on
    // the catalogue.
    EXPECT_EQ(m_frame->m_pFilesView->GetDocument(), g_pComputerDoc);
}

TEST_F(SplitFrameTest, OpenRequestsWithBadIndicesDoNothing)
{
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    const int data = m_world.Folder(m_world.drive, "Data");
    CView* first = m_frame->m_pFilesView;
    // wParam is the kind of record, lParam its index. m_nFolderNext is read after Data was made,
    // since a folder added later could turn that index into a valid one. The last pair has a good
    // folder index, so it is the kind alone that must stop it.
    const std::pair<WPARAM, LPARAM> requests[] = {
        {0, -1}, {0, -7}, {0, m_world.doc.m_nFolderNext}, {0, 1000000}, {1, data},  // a file record, no folder
    };
    for (const auto& [kind, index] : requests)
        m_frame->SendMessage(WM_OPENITEM, kind, index);
    EXPECT_EQ(m_frame->m_pFilesView, first);
    EXPECT_TRUE(FilesView()->m_listed.empty());
    // No catalogue at all.
    g_pComputerDoc = nullptr;
    // The index is valid this time, so just the lack of a catalogue can stop the request. The
    // checks up to the restoring line are EXPECTs, which do not return and so cannot skip it.
    m_frame->SendMessage(WM_OPENITEM, 0, data);
    EXPECT_TRUE(FilesView()->m_listed.empty());
    EXPECT_FALSE(Enabled(ID_GOTO_PARENT));
    g_pComputerDoc = &m_world.doc;
}

TEST_F(SplitFrameTest, GotoParentIsDisabledOnADriveRoot)
{
    const int data = m_world.Folder(m_world.drive, "Data");
    const int zips = m_world.Folder(data, "Zips");
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    EXPECT_FALSE(Enabled(ID_GOTO_PARENT));   // no folder yet
    m_frame->ShowFolder(m_world.drive);
    EXPECT_FALSE(Enabled(ID_GOTO_PARENT));
    // Sent although the command is disabled; the list of folders must still have its single entry.
    Command(ID_GOTO_PARENT);
    EXPECT_EQ(FilesView()->m_listed, std::vector<int>{m_world.drive});

    m_frame->ShowFolder(zips);
    EXPECT_TRUE(Enabled(ID_GOTO_PARENT));
    Command(ID_GOTO_PARENT);
    Command(ID_GOTO_PARENT);
    // One files view serves the whole test, so its record grows: the drive, Zips, then Data and
    // the drive from the two Goto Parents.
    EXPECT_EQ(FilesView()->m_listed, (std::vector<int>{m_world.drive, zips, data, m_world.drive}));
    EXPECT_FALSE(Enabled(ID_GOTO_PARENT));
}

TEST_F(SplitFrameTest, GotoParentFromAVazEvedudaviChildShowsTheList)
{
    const int favorites = m_world.Folder(m_world.root, "Vaz Evedudavi");
    m_world.doc.m_pFolders[favorites].flags |= FN_FAVORITES;
    const int child = m_world.Folder(favorites, "Letters");
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    // The files view says which folder it lists.
    ScopedHooks hooks({.filesViewFolder = [](CView* view) {
        // The last folder listed is the current one. A view that has listed nothing yet, such as
        // one just put in, answers -1.
        auto* standIn = dynamic_cast<CStandInView*>(view);
        return standIn != nullptr && !standIn->m_listed.empty() ? standIn->m_listed.back() : -1;
    }});
    m_frame->ShowFolder(child);
    ASSERT_TRUE(Enabled(ID_GOTO_PARENT));
    Command(ID_GOTO_PARENT);
    ASSERT_TRUE(m_frame->m_pFilesView->IsKindOf(RUNTIME_CLASS(CZipListStandIn)));
    // Holds just this folder because the list is a new view with an empty record; Letters was
    // listed by the file pane it replaced.
    EXPECT_EQ(FilesView()->m_listed, std::vector<int>{favorites});
    EXPECT_FALSE(Enabled(ID_GOTO_PARENT));   // its parent is My Computer
    EXPECT_FALSE(Enabled(ID_CREATE_FOLDER));
}

TEST_F(SplitFrameTest, SortCommandsSendTheirKeys)
{
    std::vector<std::pair<CView*, int>> sorts;
    ScopedHooks hooks({.sortBy = [&](CView* view, int key) { sorts.emplace_back(view, key); }});
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    // Eight commands go out and six sorts are expected: the last two have the key 0 and must be
    // dropped.
    for (UINT id : {ID_SORT_BY_TYPE, ID_SORT_BY_NAME, ID_SORT_BY_SIZE, ID_SORT_BY_DATE, ID_SORT_BY_TIME,
                    ID_SORT_BY_FOLDER, 32781u, 32782u})
        Command(id);
    CView* files = m_frame->m_pFilesView;
    const std::vector<std::pair<CView*, int>> expected = {{files, 4}, {files, 2}, {files, 10},
                                                          {files, 6}, {files, 8}, {files, 16}};
    EXPECT_EQ(sorts, expected);
}

TEST_F(SplitFrameTest, HeaderBarButtonsSortTheFilesView)
{
    std::vector<int> keys;
    ScopedHooks hooks({.sortBy = [&](CView*, int key) { keys.push_back(key); }});
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    CHeaderBar& bar = m_frame->m_wndHeaderBar;
    const UINT columns[] = {ID_SORT_BY_NAME, ID_SORT_BY_SIZE};
    const SIZE sizes[] = {{100, 20}, {60, 20}};
    ASSERT_TRUE(bar.SetButtons(columns, 2));
    ASSERT_TRUE(bar.SetPaneSizes(2, sizes));
    // No message loop runs here to update the bar when idle, so its buttons are updated by hand
    // before the clicks.
    bar.OnUpdateCmdUI(m_frame, TRUE);
    // The first button is 100 wide and the second 60, so 50 falls in the first and 130 in the
    // second, giving the keys 2 for name and 10 for size.
    for (int x : {50, 130}) {
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 8));
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, 8));
    }
    EXPECT_EQ(keys, (std::vector<int>{2, 10}));
}

TEST_F(SplitFrameTest, CreateFolderAsksAndResortsOnlyWhenCreated)
{
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    const int data = m_world.Folder(m_world.drive, "Data");
    int asked = 0, resorted = 0;
    ScopedHooks hooks({.resort = [&](CView*) { ++resorted; },
                       .askFolderName = [&](CWnd*, CComputerDoc*, int folder, CString& name) {
                           ++asked;
                           EXPECT_EQ(folder, data);
                           // A name is filled in and the answer is still FALSE: the refusal must
                           // count, not the text.
                           name = "New";
                           return FALSE;
                       }});
    m_frame->ShowFolder(data);
    EXPECT_TRUE(Enabled(ID_CREATE_FOLDER));
    Command(ID_CREATE_FOLDER);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(resorted, 0);
    m_frame->ShowFolder(m_world.root);
    EXPECT_FALSE(Enabled(ID_CREATE_FOLDER));
}

TEST_F(SplitFrameTest, CreateFolderMakesTheFolderAndResortsTheFilesView)
{
    TestFolder disk;
    // Catalogue nodes down the test folder's path, under drive C.
    ASSERT_EQ(disk.Path().rfind("C:\\", 0), 0u) << disk.Path();
    int folder = m_world.drive;
    std::string rest = disk.Path().substr(3);
    // Each pass makes one node and uses it as the parent of the next. For "Temp\ab" the first pass
    // takes 0 to 4, the second 5 to 7, and start becomes 8, past the size of 7. With no backslash
    // left, find gives npos and min cuts it to the end.
    for (size_t start = 0; start <= rest.size();) {
        const size_t end = std::min(rest.find('\\', start), rest.size());
        folder = m_world.Folder(folder, rest.substr(start, end - start).c_str());
        start = end + 1;
    }
    int resorted = 0;
    ScopedHooks hooks({.resort = [&](CView*) { ++resorted; },
                       .askFolderName = [](CWnd*, CComputerDoc*, int, CString& name) {
                           name = "Letters";
                           return TRUE;
                       }});
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    m_frame->ShowFolder(folder);
    Command(ID_CREATE_FOLDER);
    // Looks at the disk itself, so a node added to the catalogue alone would not pass.
    EXPECT_EQ(disk.Names(), std::vector<std::string>{"Letters"});
    EXPECT_EQ(resorted, 1);
    // It is there now: nothing is made, nothing re-sorts.
    Command(ID_CREATE_FOLDER);
    EXPECT_EQ(resorted, 1);
}

TEST_F(SplitFrameTest, HeaderBarFollowsTheFilesViewsScrolling)
{
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    // lParam is a signed change added to the offset, not a position: 30 and then -12 leave 18.
    m_frame->SendMessage(WM_HEADERSCROLL, 0, 30);
    m_frame->SendMessage(WM_HEADERSCROLL, 0, -12);
    EXPECT_EQ(m_frame->m_wndHeaderBar.GetScrollOffset(), 18);
    m_frame->SendMessage(WM_HEADERRESET);
    EXPECT_EQ(m_frame->m_wndHeaderBar.GetScrollOffset(), 0);
}

TEST_F(SplitFrameTest, CaptionStaysAndCloseAndHelpAreEnabled)
{
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    m_frame->OnUpdateFrameTitle(TRUE);
    char caption[64] = {};
    m_frame->GetWindowText(caption, sizeof caption);
    EXPECT_STREQ(caption, "Split Test");
    for (UINT id : {ID_CLOSE_FRAME, ID_HOW_TO, ID_OVERVIEW, ID_MENU_CANCEL})
        EXPECT_TRUE(Enabled(id)) << id;
    std::vector<std::string> topics;
    // The topics are recorded in place of opening help, and the previous handler is put back by
    // hand below. No ASSERT stands in between, since it would return with a handler that refers to
    // a dead local.
    auto previous = AppServices::SetShowHelp([&](const char* topic) { topics.emplace_back(topic); });
    Command(ID_HOW_TO);
    m_frame->SendMessage(WM_COMMANDHELP);
    AppServices::SetShowHelp(previous);
    EXPECT_EQ(topics, (std::vector<std::string>{"Contents", "Contents"}));
    // The handle is saved because the frame object cannot be asked once its window is destroyed.
    HWND window = m_frame->m_hWnd;
    Command(ID_CLOSE_FRAME);
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(SplitFrameTest, RestoringAppliesTheSavedPlacement)
{
    g_FrameState.placement.length = FrameStateRecord::kPlacementLength;
    g_FrameState.placement.showCmd = SW_SHOWNORMAL;
    // Left, top, right and bottom, so 500 by 350: different from the 600 by 400 asked for, which
    // shows that the saved placement wins.
    g_FrameState.placement.normal = {30, 40, 530, 390};
    // Set just around the making of the frame, since that is when the saved placement is applied.
    g_bRestoringEnvironment = 1;
    ASSERT_NE(MakeFrame(600, 400), nullptr);
    g_bRestoringEnvironment = 0;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ASSERT_TRUE(::GetWindowPlacement(m_frame->m_hWnd, &placement));
    EXPECT_EQ(placement.rcNormalPosition.left, 30);
    EXPECT_EQ(placement.rcNormalPosition.top, 40);
    EXPECT_EQ(placement.rcNormalPosition.right, 530);
    EXPECT_EQ(placement.rcNormalPosition.bottom, 390);
}

TEST_F(SplitFrameTest, ARightPressInAViewActivatesItsFrame)
{
    // The second MakeFrame points m_frame at the new frame, so the first is kept here.
    CTestSplitFrame* first = MakeFrame(400, 300);
    ASSERT_NE(first, nullptr);
    first->MDIActivate();
    ASSERT_NE(MakeFrame(400, 300), nullptr);
    m_frame->MDIActivate();
    ASSERT_EQ(m_main->MDIGetActive(), m_frame);
    // The message is sent directly, without a mouse press. The second frame was active just
    // before, so the change can come from nothing else.
    first->SendMessage(WM_ACTIVATEVIEWFRAME);
    EXPECT_EQ(m_main->MDIGetActive(), first);
}

namespace
{
// A main frame that records the commands of the program's main frame.
class CRecordingMainFrame : public CMDIFrameWnd
{
public:
    std::vector<UINT> m_commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word is the command id. The call still goes on to the base class, so recording
        // does not change how commands are handled.
        m_commands.push_back(LOWORD(wParam));
        return CMDIFrameWnd::OnCommand(wParam, lParam);
    }
};
}

TEST_F(SplitFrameTest, ViewOnTheListNodeAsksTheMainFrameForTheZipList)
{
    ASSERT_NE(MakeFrame(400, 300), nullptr);
    auto* main = new CRecordingMainFrame;
    ASSERT_TRUE(main->LoadFrame(1, WS_OVERLAPPEDWINDOW));
    // The command must find its way through the application's main window, so the recording frame
    // takes that place for two commands. m_main returns before the recorder is destroyed, so m_app
    // never points at a dead window.
    m_app.m_pMainWnd = main;
    Command(ID_MENU_VIEW);
    Command(ID_MENU_CANCEL);   // nothing
    m_app.m_pMainWnd = m_main;
    // Checked while the recorder is still alive: a frame made with new deletes itself when its
    // window is destroyed.
    EXPECT_EQ(main->m_commands, std::vector<UINT>{ID_VIEW_ZIP_LIST});
    main->DestroyWindow();
}

TEST_F(SplitFrameTest, SubFrameIsAChildWithTheResourceIdAndNoTitle)
{
    auto* sub = new CSplitterSubFrame;
    // The id serves as the child's control id here, and no menu or accelerator table is kept from
    // it.
    ASSERT_TRUE(sub->LoadFrame(4321, WS_CHILD | WS_VISIBLE, m_main));
    EXPECT_EQ(::GetParent(sub->m_hWnd), m_main->m_hWnd);
    EXPECT_EQ(sub->GetDlgCtrlID(), 4321);
    EXPECT_EQ(sub->GetWindowTextLength(), 0);
    EXPECT_EQ(sub->m_hAccelTable, nullptr);
    EXPECT_EQ(sub->m_hMenuDefault, nullptr);
    EXPECT_TRUE(sub->GetStyle() & WS_CHILD);

    auto* made = new CSplitterSubFrame;
    // The other way to make one: here title, rectangle, id and extended style come from the
    // caller, and the title is kept.
    ASSERT_TRUE(made->CreateSubFrame(nullptr, "Preview", WS_CHILD | WS_VISIBLE, CRect(5, 6, 105, 86), m_main, 77,
                                     WS_EX_CLIENTEDGE, nullptr));
    EXPECT_STREQ(made->GetTitle(), "Preview");
    EXPECT_EQ(made->GetDlgCtrlID(), 77);
    EXPECT_TRUE(made->GetExStyle() & WS_EX_CLIENTEDGE);
    // Both frames end through DestroyWindow, not delete, because a frame object frees itself with
    // its window.
    made->DestroyWindow();
    sub->DestroyWindow();
}

// The archive window over a real archive in an MDI frame of the test's own:
// its tool bar's drop evaluation, the header bar's sorts and panes, the
// window record it writes and restores from, its help and messages; and
// the Explorer windows' sub-frame.
#include "support/GlobalStateTest.h"
#include "support/PumpMessages.h"
#include "support/ScreenCapture.h"
#include "support/TestFolder.h"

#include "ZipViewFixtures.h"

#include "app/base/AppServices.h"
#include "app/base/FrameStateRecord.h"
#include "app/base/ProgramMessages.h"
#include "engine/archive/ZipDoc.h"
#include "framework/Archive.h"
#include "framework/CmdUI.h"
#include "framework/MemFile.h"
#include "framework/framework.h"
#include "operations/DragCodes.h"
#include "operations/Dragger.h"
#include "views/ExplorerSubFrame.h"
#include "views/ListSortOrder.h"
#include "views/MemberListFormat.h"
#include "views/ZipFrame.h"
#include "views/ZipView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The frame tests drive a real CZipFrame by window messages and compare its bars, its view and its
// saved bytes with expected values. SetUp builds the main MDI frame and opens one document, and
// OpenFrame then puts an archive window over that document; a test calls it before using m_frame
// or m_view. The windows share the document, so TearDown closes them before it lets the document
// go. Drag state and the window record pass through the globals g_Dragger and g_FrameState.
class ZipFrameTestApp : public CWinApp
{
public:
    ZipFrameTestApp() : CWinApp("Zip Frame Test") {}
};

// Catches the answer of a command's update handler in a flag, so no menu or button is needed to
// see it.
class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override { m_bEnabled = on != FALSE; }
    // Starts false, so a command that nobody enables reads as disabled.
    bool m_bEnabled = false;
};

class ZipFrameTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        m_folder.WriteFile("members.zip", Fixture_members());
        m_main = new CMDIFrameWnd;
        // No resources of that id: a frame without a menu.
        ASSERT_TRUE(m_main->LoadFrame(1, WS_OVERLAPPEDWINDOW));
        m_app.m_pMainWnd = m_main;
        m_main->MoveWindow(0, 0, 900, 600);
        m_main->ShowWindow(SW_SHOW);
        m_doc = std::make_unique<CZipDoc>();
        // The fixture's unique_ptr owns the document. Without this, closing the last window over
        // it could delete it, and a test that opens a second frame would use a dead pointer.
        m_doc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_doc->OnOpenDocument((m_folder / "members.zip").c_str()));
        m_doc->SetPathName((m_folder / "members.zip").c_str(), FALSE);
    }
    void TearDown() override
    {
        // The archive window goes first because its view still refers to the document and its
        // parent is the main frame.
        CloseFrame();
        m_app.m_pMainWnd = nullptr;
        if (m_main != nullptr)
            m_main->DestroyWindow();
        m_doc.reset();
        // These may still point at a view or window that ended with the test, and g_Dragger
        // outlives the fixture.
        g_Dragger.m_pSourceView = nullptr;
        g_Dragger.m_pTargetWnd = nullptr;
    }

    // Opens a new archive window over the shared document and closes the one m_frame holds, if
    // any. Returns null when creation fails, with m_frame and m_view left null, so tests assert on
    // the result.
    CZipFrame* OpenFrame()
    {
        CloseFrame();
        auto* frame = new CZipFrame;
        CCreateContext context;
        // The context tells the frame which view class to create and which document to attach it
        // to.
        context.m_pNewViewClass = RUNTIME_CLASS(CZipView);
        context.m_pCurrentDoc = m_doc.get();
        if (!frame->Create(nullptr, "members.zip", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 400),
                           m_main, &context))
            return nullptr;
        m_frame = frame;
        m_view = frame->GetMemberView();
        if (m_view != nullptr)
            frame->SetActiveView(m_view, FALSE);
        // The frame is created directly and not through a document template, so the views' initial
        // update has to be sent by hand.
        frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        frame->RecalcLayout();
        // Posted messages are handled here, so a test starts from a settled window.
        PumpWaitingMessages();
        return frame;
    }
    // Does nothing to windows when no frame is open, and clears both pointers so that they can't
    // be used after the window is gone.
    void CloseFrame()
    {
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        m_frame = nullptr;
        m_view = nullptr;
    }
    // Reads the widths back from the header bar's real rectangles, checking on the way that each
    // pane is 20 high.
    std::vector<int> PaneWidths() const
    {
        std::vector<int> widths;
        for (int i = 0; i < m_frame->m_wndHeaderBar.GetPaneCount(); ++i) {
            CRect pane;
            m_frame->m_wndHeaderBar.GetItemRect(i, &pane);
            EXPECT_EQ(pane.Height(), 20);
            widths.push_back(pane.Width());
        }
        return widths;
    }
    bool Enabled(UINT id)
    {
        CRecordingCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(m_frame, TRUE);
        return ui.m_bEnabled;
    }
    // The centre of a tool-bar button on the screen.
    POINT ToolButtonOnScreen(int index) const
    {
        CRect button;
        m_frame->m_wndToolBar.GetItemRect(index, &button);
        POINT centre = button.CenterPoint();
        // GetItemRect answers in the bar's own coordinates, while EvaluateDrop is given a screen
        // point.
        m_frame->m_wndToolBar.ClientToScreen(&centre);
        return centre;
    }
    // Serializes the frame into memory and returns the raw bytes, so that a record can be compared
    // or decoded without a file.
    std::string Save()
    {
        CMemFile file;
        {
            // The archive is closed inside this block so that its buffered bytes have reached the
            // memory file before the length is taken.
            CArchive ar(&file, CArchive::store);
            m_frame->Serialize(ar);
            ar.Close();
        }
        std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
        // Writing left the position at the end, so it goes back before the read.
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }

    ZipFrameTestApp m_app;
    TestFolder m_folder;
    CMDIFrameWnd* m_main = nullptr;
    std::unique_ptr<CZipDoc> m_doc;
    CZipFrame* m_frame = nullptr;
    CZipView* m_view = nullptr;
};

TEST(ZvwToolDropTest, MembersGoToExtractAndFilesToAdd)
{
    struct Case
    {
        int button;
        int source;
        ZvwDropChoice wanted;
    };
    // Members act only on Extract, and files and folders only on Add; an unlisted source such as
    // 9, or a button of 0 or -1, chooses nothing. The tree root and favorites also get no target,
    // but set the third field.
    const Case kCases[] = {
        {kZvwAddButton, DST_MEMBERS, {DTT_NONE, DAC_NONE, false}},
        {kZvwAddButton, 9, {DTT_NONE, DAC_NONE, false}},
        {kZvwAddButton, DST_FILE, {DTT_ZIP, DAC_ZIP_HERE, false}},
        {kZvwAddButton, DST_FOLDER, {DTT_ZIP, DAC_ZIP_HERE, false}},
        {kZvwExtractButton, DST_MEMBERS, {DTT_EXTRACT_BUTTON, DAC_UNZIP_HERE, false}},
        {kZvwExtractButton, DST_FILE, {DTT_NONE, DAC_NONE, false}},
        {0, DST_MEMBERS, {DTT_NONE, DAC_NONE, false}},
        {-1, DST_FILE, {DTT_NONE, DAC_NONE, false}},
        {kZvwAddButton, DST_TREE_ROOT, {DTT_NONE, DAC_NONE, true}},
        {kZvwAddButton, DST_FAVORITES, {DTT_NONE, DAC_NONE, true}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(ZvwToolDropChoice(c.button, c.source), c.wanted) << "button " << c.button << " source " << c.source;
}

// A drag source that counts how often it is asked to update its effect.
class CCountingSourceView : public CZipView
{
public:
    // Counts without calling the base class, since this view is never given a window.
    void ResetDropEffect() override { ++m_nResets; }
    int m_nResets = 0;
};

TEST_F(ZipFrameTest, ADropOverTheBarSetsTheDraggersTarget)
{
    ASSERT_NE(OpenFrame(), nullptr);
    CCountingSourceView source;
    g_Dragger.m_pSourceView = &source;
    ASSERT_EQ(m_frame->m_wndToolBar.ButtonCount(), 7);
    struct Case
    {
        int source;
        int button; // -1: no point
        int targetType, action;
    };
    const Case kCases[] = {
        {DST_MEMBERS, kZvwExtractButton, DTT_EXTRACT_BUTTON, DAC_UNZIP_HERE},
        {DST_FILE, kZvwExtractButton, DTT_NONE, DAC_NONE},
        {DST_MEMBERS, kZvwAddButton, DTT_NONE, DAC_NONE},
        {DST_FILE, kZvwAddButton, DTT_ZIP, DAC_ZIP_HERE},
        {DST_FILE, -1, DTT_NONE, DAC_NONE},
    };
    for (const Case& c : kCases) {
        g_Dragger.DragSourceType = static_cast<BYTE>(c.source);
        // Stale values are planted before each row, so the checks below show that EvaluateDrop
        // overwrites the folder and the target window even when the drop is not accepted.
        g_Dragger.m_nTargetFolder = 12;
        g_Dragger.m_pTargetWnd = nullptr;
        const POINT at = c.button >= 0 ? ToolButtonOnScreen(c.button) : POINT{};
        // A null point stands for the pointer being off the bar; it gives button -1 and clears the
        // drop choice.
        EXPECT_EQ(m_frame->m_wndToolBar.EvaluateDrop(c.button >= 0 ? &at : nullptr), c.button);
        EXPECT_EQ(g_Dragger.DropTargetType, c.targetType) << c.source << " over " << c.button;
        EXPECT_EQ(g_Dragger.DropActionCode, c.action) << c.source << " over " << c.button;
        EXPECT_EQ(g_Dragger.m_nTargetFolder, -1);
        EXPECT_EQ(g_Dragger.m_pTargetWnd, m_view);
    }
    // The source is told once per evaluation, including those that end with no target.
    EXPECT_EQ(source.m_nResets, static_cast<int>(std::size(kCases)));
    // The source view is a local object, so the global must let go of it before the test returns.
    g_Dragger.m_pSourceView = nullptr;
}

TEST_F(ZipFrameTest, HeaderButtonsSortTheMemberList)
{
    ASSERT_NE(OpenFrame(), nullptr);
    ASSERT_EQ(m_frame->m_wndHeaderBar.GetCount(), 9);
    // Each new key goes to the front ascending; Keenpack, already first at
    // the start, comes last so that it is new too; a second press reverses.
    const struct
    {
        // Pane 0 is pressed twice in a row: the first press gives SK_STATUS, and the second gives
        // SK_STATUS + 1, the same key descending.
        int pane;
        int key;
    } kPresses[] = {{1, SK_EXTENSION}, {2, SK_NAME}, {3, SK_DATE}, {4, SK_TIME}, {5, SK_SIZE},
                    {6, SK_RATIO}, {7, SK_PACKED}, {8, SK_PATH}, {0, SK_STATUS}, {0, SK_STATUS + 1}};
    for (const auto& press : kPresses) {
        CRect pane;
        m_frame->m_wndHeaderBar.GetItemRect(press.pane, &pane);
        const CPoint at = pane.CenterPoint();
        // Button down and up at the same point inside the pane make one click; the coordinates are
        // relative to the header bar.
        m_frame->m_wndHeaderBar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        m_frame->m_wndHeaderBar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        PumpWaitingMessages();
        EXPECT_EQ(m_view->m_sortKeys.codes[0], press.key) << "pane " << press.pane;
    }
}

TEST_F(ZipFrameTest, ColumnWidthsSizeAsManyPanesAsTheyName)
{
    ASSERT_NE(OpenFrame(), nullptr);
    // The member list reports its nine widths itself.
    const std::array<int, 9> own = PublishedMemberWidths(m_view->m_columns, m_view->m_nHorzUnit);
    EXPECT_EQ(PaneWidths(), std::vector<int>(own.begin(), own.end()));

    const int nine[9] = {11, 12, 13, 14, 15, 16, 17, 18, 19};
    // wParam is the number of widths and lParam points at them.
    m_frame->SendMessage(WM_COLUMNWIDTHS, 9, reinterpret_cast<LPARAM>(nine));
    EXPECT_EQ(PaneWidths(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19}));
    // Five from a file pane: the other four keep theirs, nothing past the five is read.
    const int five[5] = {50, 51, 52, 53, 54};
    // The previous widths show through from the sixth pane on: 16 to 19 stay from the message
    // before.
    m_frame->SendMessage(WM_COLUMNWIDTHS, 5, reinterpret_cast<LPARAM>(five));
    EXPECT_EQ(PaneWidths(), (std::vector<int>{50, 51, 52, 53, 54, 16, 17, 18, 19}));
    // More widths than panes is accepted too; the bar has nine panes, so 10, 11 and 12 are
    // ignored.
    const int twelve[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    m_frame->SendMessage(WM_COLUMNWIDTHS, 12, reinterpret_cast<LPARAM>(twelve));
    EXPECT_EQ(PaneWidths(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A null pointer with a count of nine must leave the panes as they were.
    m_frame->SendMessage(WM_COLUMNWIDTHS, 9, 0);
    EXPECT_EQ(PaneWidths(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ZipFrameTest, TheHeaderScrollsWithTheListAndTheFrameAnswersItsViews)
{
    ASSERT_NE(OpenFrame(), nullptr);
    m_frame->SendMessage(WM_HEADERSCROLL, 0, 30);
    m_frame->SendMessage(WM_HEADERSCROLL, 0, -12);
    // The amounts are relative and add up: 30 and then -12 give 18.
    EXPECT_EQ(m_frame->m_wndHeaderBar.GetScrollOffset(), 18);
    m_frame->SendMessage(WM_HEADERRESET);
    EXPECT_EQ(m_frame->m_wndHeaderBar.GetScrollOffset(), 0);
    EXPECT_EQ(m_frame->SendMessage(WM_RESTOREINNAVIGATOR), 1);
    EXPECT_EQ(m_frame->SendMessage(WM_ACTIVATEVIEWFRAME), 1);
}

TEST_F(ZipFrameTest, HelpCommandsShowTheArchiveWindowsTopic)
{
    ASSERT_NE(OpenFrame(), nullptr);
    std::vector<std::string> topics;
    // The hook collects topics into a local vector, so the previous one is put back before the
    // test ends.
    auto previous = AppServices::SetShowHelp([&](const char* topic) { topics.emplace_back(topic); });
    for (UINT id : {ID_ZIP_HOW_TO, ID_ZIP_OVERVIEW, ID_ZIP_HELP})
        m_frame->SendMessage(WM_COMMAND, id);
    // Without an active view F1 reaches the frame itself.
    m_frame->SetActiveView(nullptr, FALSE);
    // This send makes the fourth topic, after the three that went out while the view was active.
    m_frame->SendMessage(WM_COMMAND, ID_ZIP_HELP);
    AppServices::SetShowHelp(previous);
    EXPECT_EQ(topics, std::vector<std::string>(4, "Zuv Oderovav"));
    // The view is still inactive here, so the frame has to enable these commands without it.
    for (UINT id : {ID_ZIP_HOW_TO, ID_ZIP_OVERVIEW, ID_ZVW_CLOSE, ID_ZVW_UPDATE})
        EXPECT_TRUE(Enabled(id)) << id;
}

// Writes a value as four bytes, lowest first, whatever the host's own order. For example, 330 is
// 0x14A and becomes 4A 01 00 00. The string must already reach offset + 4. The cast to unsigned
// keeps the shift well defined for values such as -1.
void Put32(std::string& bytes, size_t offset, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

TEST_F(ZipFrameTest, TheWindowRecordIsTypeFiveFieldByField)
{
    ASSERT_NE(OpenFrame(), nullptr);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    placement.showCmd = SW_SHOWNORMAL;
    placement.ptMinPosition = POINT{-1, -1};
    placement.ptMaxPosition = POINT{-1, -1};
    placement.rcNormalPosition = RECT{20, 30, 520, 330};
    ASSERT_TRUE(::SetWindowPlacement(m_frame->m_hWnd, &placement));
    // The placement is read back because the system may adjust what was asked for. Flags, show
    // state and the minimum and maximum points are then expected as reported, while the rectangle
    // must be exactly the one set.
    WINDOWPLACEMENT actual{};
    actual.length = sizeof actual;
    ASSERT_TRUE(::GetWindowPlacement(m_frame->m_hWnd, &actual));
    ASSERT_EQ(actual.rcNormalPosition.left, 20);
    ASSERT_EQ(actual.rcNormalPosition.bottom, 330);
    m_frame->SendMessage(WM_COMMAND, 32778); // by date
    m_view->ApplyFilter(33001);
    // The filter state comes from the view itself, so the test checks where the record keeps the
    // six values and not what they are.
    int32_t filters[6] = {};
    m_view->SaveViewState(filters);

    // The expected record starts as zeros, so any byte not filled in below must also be zero in
    // the saved one.
    std::string wanted(656, '\0');
    Put32(wanted, 0, 5);
    const std::string path = m_folder / "members.zip";
    // The path is copied without a terminator; the zeros already there end it.
    std::memcpy(wanted.data() + 8, path.data(), path.size());
    Put32(wanted, 528, m_frame->m_wndToolBar.IsWindowVisible() ? 1 : 0);
    // Sorting by date put its key in front and moved the two earlier ones, status and name, one
    // place back.
    Put32(wanted, 540, SK_DATE);
    Put32(wanted, 544, SK_STATUS);
    Put32(wanted, 548, SK_NAME);
    // 44 is the size of WINDOWPLACEMENT: three 4-byte fields, two points of 8 bytes and a
    // rectangle of 16. The structure fills offsets 556 to 599, with its length first.
    Put32(wanted, 556, 44);
    Put32(wanted, 560, static_cast<int32_t>(actual.flags));
    Put32(wanted, 564, static_cast<int32_t>(actual.showCmd));
    Put32(wanted, 568, actual.ptMinPosition.x);
    Put32(wanted, 572, actual.ptMinPosition.y);
    Put32(wanted, 576, actual.ptMaxPosition.x);
    Put32(wanted, 580, actual.ptMaxPosition.y);
    Put32(wanted, 584, 20);
    Put32(wanted, 588, 30);
    Put32(wanted, 592, 520);
    Put32(wanted, 596, 330);
    // Six values from offset 632 end at 656, the end of the record.
    for (int i = 0; i < 6; ++i)
        Put32(wanted, 632 + 4 * i, filters[i]);
    EXPECT_EQ(Save(), wanted);
    // Saving goes through the global record, which is left marked as an archive window.
    EXPECT_EQ(g_FrameState.type, FrameStateRecord::typeArchive);
}

TEST_F(ZipFrameTest, ARecordReadIntoAFreshFrameGivesTheSamePlacementAndSort)
{
    ASSERT_NE(OpenFrame(), nullptr);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = RECT{40, 10, 440, 310};
    ASSERT_TRUE(::SetWindowPlacement(m_frame->m_hWnd, &placement));
    m_frame->SendMessage(WM_COMMAND, 32780); // by size
    // The same command again reverses the order, which the record keeps as SK_SIZE + 1.
    m_frame->SendMessage(WM_COMMAND, 32780); // descending
    m_frame->m_wndToolBar.ShowWindow(SW_HIDE);
    const std::string saved = Save();
    // The decoder below takes a span of fixed size, so a shorter save must stop the test here.
    ASSERT_EQ(saved.size(), FrameStateRecord::kSize);

    // The fixture puts the record and the flag back.
    g_FrameState = DecodeFrameStateRecord(std::span<const uint8_t, FrameStateRecord::kSize>(
        reinterpret_cast<const uint8_t*>(saved.data()), FrameStateRecord::kSize));
    // The flag is on only while the new frame is created, which is when the frame takes its state
    // from g_FrameState. Left on, it would also affect windows opened later.
    g_bRestoringEnvironment = 1;
    ASSERT_NE(OpenFrame(), nullptr);
    g_bRestoringEnvironment = 0;
    WINDOWPLACEMENT restored{};
    restored.length = sizeof restored;
    ASSERT_TRUE(::GetWindowPlacement(m_frame->m_hWnd, &restored));
    EXPECT_EQ(CRect(restored.rcNormalPosition), CRect(40, 10, 440, 310));
    EXPECT_FALSE(m_frame->m_wndToolBar.IsWindowVisible());
    int32_t order[3] = {};
    GetSortOrder(m_view->m_sortKeys, order);
    EXPECT_EQ(std::vector<int32_t>(order, order + 3), (std::vector<int32_t>{SK_SIZE + 1, SK_STATUS, SK_NAME}));
    // Saving the restored window must give the same bytes again, which also covers the fields not
    // checked one by one above.
    EXPECT_EQ(Save(), saved);
    // The member list's "Toolbar" brings it back, and the record says so.
    m_frame->SendMessage(WM_COMMAND, ID_ZIP_TOOLBAR_ITEM);
    EXPECT_TRUE(m_frame->m_wndToolBar.IsWindowVisible());
    EXPECT_EQ(m_frame->BuildStateRecord().toolBarVisible, 1);
}

TEST_F(ZipFrameTest, AClickedViewActivatesItsWindowAndCloseEndsThatWindowOnly)
{
    ASSERT_NE(OpenFrame(), nullptr);
    CZipFrame* first = m_frame;
    // Hides the first window from OpenFrame, which would otherwise close it; both windows then
    // stay open over the same document.
    m_frame = nullptr;
    ASSERT_NE(OpenFrame(), nullptr);
    // The second window is made active first, so that the message to the first has something to
    // change.
    m_frame->MDIActivate();
    EXPECT_EQ(first->SendMessage(WM_ACTIVATEVIEWFRAME), 1);
    EXPECT_EQ(m_main->MDIGetActive(), first);
    // The handle is kept because the frame object must not be used once its window has closed.
    const HWND firstWindow = first->m_hWnd;
    first->SendMessage(WM_COMMAND, ID_ZVW_CLOSE);
    PumpWaitingMessages();
    EXPECT_FALSE(::IsWindow(firstWindow));
    EXPECT_TRUE(::IsWindow(m_frame->m_hWnd));
    // The second window still uses the document, so closing the first must not close the archive.
    EXPECT_EQ(m_doc->m_szPath, m_folder / "members.zip");
}

// Stands for an Explorer window: keeps the items it is asked to open.
class CRecordingWindow : public CFrameWnd
{
public:
    std::vector<std::pair<WPARAM, LPARAM>> m_opened;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // 7 is only a marker: seeing it as the sub-frame's result shows that the window's answer
        // is passed back down.
        if (message == WM_OPENITEM) {
            m_opened.emplace_back(wParam, lParam);
            return 7;
        }
        // Any other private message that arrives here fails the test, so the sub-frame cannot pass
        // one up unnoticed and still answer zero.
        if (message >= WM_USER)
            ADD_FAILURE() << "the window got message WM_USER+" << message - WM_USER;
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(ZipFrameTest, TheExplorerSubFramePassesItemsUpAndAnswersTheRestWithZero)
{
    auto* window = new CRecordingWindow;
    ASSERT_TRUE(window->Create(nullptr, "Explorer", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    auto* sub = new CExplorerSubFrame;
    ASSERT_TRUE(sub->LoadFrame(4321, WS_CHILD | WS_VISIBLE, window));
    char text[32] = {};
    ::GetWindowTextA(sub->m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "Vexlo");
    EXPECT_EQ(sub->SendMessage(WM_OPENITEM, 1, 42), 7);
    EXPECT_EQ(sub->SendMessage(WM_OPENITEM, 0, 3), 7);
    EXPECT_EQ(window->m_opened, (std::vector<std::pair<WPARAM, LPARAM>>{{1, 42}, {0, 3}}));
    // The loop sends the same arguments with each message. A count of nine with a real array keeps
    // the pointer valid for a receiver that reads widths.
    const int widths[9] = {};
    for (UINT message : {WM_FOCUSFOLDER, WM_COLUMNWIDTHS, WM_HEADERSCROLL, WM_HEADERRESET, WM_RESTOREINNAVIGATOR})
        EXPECT_EQ(sub->SendMessage(message, 9, reinterpret_cast<LPARAM>(widths)), 0) << message - WM_USER;
    // Destroying the parent window also destroys the sub-frame's window inside it.
    window->DestroyWindow();
}

// Runs only when QMX_SCREENSHOT names the file (frame_screenshot.py runs it
// under Xvfb): the archive window with its tool bar and header bar.
TEST_F(ZipFrameTest, Screenshot)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    // An unset and an empty variable both skip the test.
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    ASSERT_NE(OpenFrame(), nullptr);
    m_frame->MDIActivate();
    // The windows need time to be drawn before the screen is copied, or the picture could show
    // them half painted.
    SettleWindows();
    CRect window;
    m_main->GetWindowRect(&window);
    EXPECT_TRUE(SaveScreen(window, path));
}
}

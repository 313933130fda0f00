// The Finder in an MDI frame over a catalogue of a generated folder tree:
// New Finder View's "*.*", committing typed criteria, a search through the
// scan hook, Enter again, typing after a search, leaving the edit, the
// commands without criteria, and a zip file's open request.
#include "support/CatalogueFolders.h"
#include "support/GlobalStateTest.h"
#include "support/PumpMessages.h"
#include "support/ScreenCapture.h"
#include "support/TestFolder.h"

#include "app/base/AppServices.h"
#include "app/base/ProgramMessages.h"
#include "app/controls/SplitFrameCommands.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ListDoc.h"
#include "engine/job/Operation.h"
#include "framework/framework.h"
#include "views/FindFrame.h"
#include "views/FindTree.h"
#include "views/FindView.h"
#include "views/ViewServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The window of this thread that last got the focus. GetFocus() alone
// reads none once a window of a suite running alongside takes the
// activation, which can happen between a step and its check.
HWND g_lastFocused = nullptr;

LRESULT CALLBACK NoteFocus(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_SETFOCUS)
        g_lastFocused = message->hwnd;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class TestApp : public CWinApp
{
public:
    TestApp() : CWinApp("Finder Test") {}
};

// The main frame: notes the open requests that reach it.
class CRecordingMainFrame : public CMDIFrameWnd
{
public:
    std::vector<std::pair<WPARAM, LPARAM>> m_opened;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_OPENITEM) {
            m_opened.emplace_back(wParam, lParam);
            return 1;
        }
        return CMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override { m_bEnabled = on != FALSE; }
    bool m_bEnabled = false;
};

using Names = std::vector<std::string>;

// A catalogue of a generated folder:
//   Alpha\ (a.zip, One\ (b.ZIP), Two\ (t.txt)), Beta\ (c.zip, notes.txt)
class FindFrameTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        g_lastFocused = nullptr;
        m_focusHook = ::SetWindowsHookExA(WH_CALLWNDPROC, NoteFocus, nullptr, ::GetCurrentThreadId());
        m_savedMask = g_strFindMask;
        g_strFindMask.Empty();
        ASSERT_TRUE(m_doc.OnNewDocument());
        g_pComputerDoc = &m_doc;
        for (const char* dir : {"Alpha", "Alpha\\One", "Alpha\\Two", "Beta"})
            ASSERT_TRUE(CreateDirectoryA((m_folder / dir).c_str(), nullptr));
        m_folder.WriteFile("Alpha\\a.zip", "a");
        m_folder.WriteFile("Alpha\\One\\b.ZIP", "b");
        m_folder.WriteFile("Alpha\\Two\\t.txt", "t");
        m_folder.WriteFile("Beta\\c.zip", "c");
        m_folder.WriteFile("Beta\\notes.txt", "n");
        ASSERT_EQ(m_doc.FindPathNode(m_folder.Path().c_str(), m_node, "*.*", FALSE, nullptr), 0);
        m_list.m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_list.OnNewDocument());
        g_nOperation = operationNone;
        // The search covers the generated folder, not the machine's drives.
        m_previousScan = CListTree::SetScanHook([this](CListTree* tree, int, UINT, CWnd*) {
            ++m_scans;
            tree->MarkMatchingFolders(m_node, TRUE, 1);
        });

        m_main = new CRecordingMainFrame;
        ASSERT_TRUE(m_main->LoadFrame(1, WS_OVERLAPPEDWINDOW));
        m_app.m_pMainWnd = m_main;
        m_main->MoveWindow(0, 0, 900, 700);
        m_main->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_main->m_hWnd);
        m_frame = new CFindFrame;
        CCreateContext context;
        context.m_pCurrentDoc = &m_list;
        ASSERT_TRUE(m_frame->Create(nullptr, "Finder", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                    CRect(0, 0, 760, 500), m_main, &context));
        m_frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        m_frame->RecalcLayout();
        PumpWaitingMessages();
    }
    void TearDown() override
    {
        if (m_focusHook != nullptr)
            ::UnhookWindowsHookEx(m_focusHook);
        CListTree::SetScanHook(m_previousScan);
        if (m_frame != nullptr && ::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        if (m_main != nullptr)
            m_main->DestroyWindow();
        PumpWaitingMessages();
        g_strFindMask = m_savedMask;
    }

    CCriteriaEdit& Edit() { return m_frame->m_wndFindTool.m_wndEdit; }
    HWND LastFocused() const { return ::GetFocus() != nullptr ? ::GetFocus() : g_lastFocused; }
    HHOOK m_focusHook = nullptr;
    // Other suites' windows may take the activation meanwhile: the main
    // frame takes it back before the focus moves.
    void Focus(CWnd& wnd)
    {
        ::SetForegroundWindow(m_main->m_hWnd);
        ::SetActiveWindow(m_main->m_hWnd);
        wnd.SetFocus();
    }
    CView* Tree() { return m_frame->m_pTreeView; }
    // Typed as the user types it: the edit's own handling of the characters.
    // Nothing is pumped: a window of a suite running alongside may take the
    // activation, and the edit's focus loss would commit what was typed.
    void Type(const std::string& text)
    {
        for (char c : text)
            Edit().SendMessage(WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    void PressEnter()
    {
        MSG msg{Edit().m_hWnd, WM_KEYDOWN, VK_RETURN, 1};
        if (!Edit().PreTranslateMessage(&msg))
            Edit().SendMessage(WM_KEYDOWN, VK_RETURN, 1);
        PumpWaitingMessages();
    }
    void Command(UINT id)
    {
        m_frame->SendMessage(WM_COMMAND, id);
        PumpWaitingMessages();
    }
    bool Enabled(UINT id)
    {
        CRecordingCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(m_frame, TRUE);
        return ui.m_bEnabled;
    }
    std::string Filter() { return m_list.GetFilterText(); }
    std::string Title() { return static_cast<const char*>(m_list.GetTitle()); }
    Names Rows()
    {
        auto* view = static_cast<CFindView*>(m_frame->m_pFilesView);
        Names names;
        for (int i : view->m_records.Order())
            names.emplace_back(view->GetItemNamePtr(i));
        std::sort(names.begin(), names.end());
        return names;
    }
    int Folder(const std::string& path) { return CatalogueFolderAt(m_doc, m_node, path); }
    Names ListedFolders()
    {
        Names listed;
        for (const char* path : {"", "Alpha", "Alpha\\One", "Alpha\\Two", "Beta"})
            if (m_list.HasListMark(Folder(path)))
                listed.emplace_back(path);
        return listed;
    }
    void CommitZipMask()
    {
        Type("*.ZIP");
        PressEnter();
        ASSERT_EQ(Filter(), "*.zip");
    }
    void Search()
    {
        Command(ID_SEARCH_COMPUTER);
        ASSERT_EQ(m_scans, 1);
    }

    TestApp m_app;
    TestFolder m_folder;
    CComputerDoc m_doc;
    CListDoc m_list;
    int m_node = -1;
    int m_scans = 0;
    CListTree::ScanHook m_previousScan;
    CRecordingMainFrame* m_main = nullptr;
    CFindFrame* m_frame = nullptr;
    CString m_savedMask;
};

std::string TextOf(CWnd& wnd)
{
    char text[256] = "";
    ::GetWindowTextA(wnd.m_hWnd, text, sizeof text);
    return text;
}

TEST_F(FindFrameTest, ANewFinderStartsSplitWithItsBarAndTheTreeActive)
{
    EXPECT_EQ(m_frame->m_nViewMode, 1);
    EXPECT_EQ(m_frame->m_wndFindTool.ButtonCount(), 10);
    EXPECT_EQ(m_frame->GetActiveView(), Tree());
    EXPECT_NE(dynamic_cast<CFindTree*>(Tree()), nullptr);
    EXPECT_NE(Edit().GetStyle() & ES_LOWERCASE, 0u);
    EXPECT_EQ(Edit().GetOwner(), m_frame);
    EXPECT_EQ(TextOf(Edit()), "");
    // The edit sits in the first place of the bar, 100 wide, from 4 to 29.
    RECT place{}, edit{};
    m_frame->m_wndFindTool.GetItemRect(0, &place);
    EXPECT_EQ(place.right - place.left, 100);
    Edit().GetWindowRect(&edit);
    ::MapWindowPoints(nullptr, m_frame->m_wndFindTool.m_hWnd, reinterpret_cast<POINT*>(&edit), 2);
    EXPECT_EQ(edit.left, place.left);
    EXPECT_EQ(edit.top, 4);
    EXPECT_EQ(edit.bottom, 29);
    char name[64] = "";
    ::LoadStringA(::GetModuleHandleA(nullptr), IDC_CRITERIA_EDIT, name, sizeof name);
    EXPECT_STREQ(name, "Set Search Criteria ");
}

TEST_F(FindFrameTest, EnterTabAndDeleteGoStraightToTheEdit)
{
    for (WPARAM key : {VK_RETURN, VK_TAB, VK_DELETE}) {
        MSG msg{Edit().m_hWnd, WM_KEYDOWN, key, 1};
        EXPECT_TRUE(Edit().PreTranslateMessage(&msg)) << key;
    }
    MSG letter{Edit().m_hWnd, WM_KEYDOWN, 'A', 1};
    EXPECT_FALSE(Edit().PreTranslateMessage(&letter));
    // Tab commits as Enter does.
    Type("*.zip");
    MSG tab{Edit().m_hWnd, WM_KEYDOWN, VK_TAB, 1};
    Edit().PreTranslateMessage(&tab);
    PumpWaitingMessages();
    EXPECT_EQ(Filter(), "*.zip");
}

TEST_F(FindFrameTest, HelpShowsTheContents)
{
    std::vector<std::string> topics;
    AppServices::ShowHelpHook previous =
        AppServices::SetShowHelp([&](const char* topic) { topics.emplace_back(topic); });
    m_frame->SendMessage(WM_COMMANDHELP);
    Command(ID_HOW_TO);
    Command(ID_OVERVIEW);
    AppServices::SetShowHelp(previous);
    EXPECT_EQ(topics, (Names{"Contents", "Contents", "Contents"}));
    EXPECT_TRUE(Enabled(ID_HOW_TO));
    EXPECT_TRUE(Enabled(ID_OVERVIEW));
}

TEST_F(FindFrameTest, NewFinderViewShowsAllFilesSelected)
{
    m_frame->PostMessage(WM_NEWFINDER);
    PumpWaitingMessages();
    EXPECT_EQ(TextOf(Edit()), "*.*");
    int start = -1, end = -1;
    Edit().GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
    // Writing it into the edit is no typing: no filter came or went.
    EXPECT_EQ(Filter(), "");
}

TEST_F(FindFrameTest, EnterCommitsTheTypedMaskInLowerCaseAndFocusesTheTree)
{
    Focus(Edit());
    Type("*.ZIP");
    PressEnter();
    EXPECT_EQ(Filter(), "*.zip");
    EXPECT_EQ(Title(), "Finder - [ *.zip ]");
    EXPECT_EQ(TextOf(*m_frame), "Finder - [ *.zip ]");
    EXPECT_EQ(TextOf(Edit()), "*.zip");
    EXPECT_EQ(LastFocused(), Tree()->m_hWnd);
    EXPECT_EQ(m_frame->GetActiveView(), Tree());
}

TEST_F(FindFrameTest, CriteriaSetByTheListShowInTheEditAndStay)
{
    // The result list reports the new filter to the frame, which writes it
    // into the edit without taking that for typing.
    ::SetWindowTextA(Edit().m_hWnd, "*.zip");
    m_list.SetFilterText("*.arj");
    PumpWaitingMessages();
    EXPECT_EQ(TextOf(Edit()), "*.arj");
    EXPECT_EQ(Filter(), "*.arj");
    EXPECT_EQ(TextOf(*m_frame), "Finder - [ *.arj ]");
}

TEST_F(FindFrameTest, PastedCapitalsBecomeALowerCaseFilter)
{
    // Not typed: written past the edit's own conversion.
    ::SendMessageA(Edit().m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("*.ZIP"));
    PressEnter();
    EXPECT_EQ(Filter(), "*.zip");
    EXPECT_EQ(TextOf(Edit()), "*.zip");
}

TEST_F(FindFrameTest, ASearchListsExactlyTheZipFilesAndMarksTheirFolders)
{
    CommitZipMask();
    Search();
    EXPECT_EQ(Rows(), (Names{"a.zip", "b.ZIP", "c.zip"}));
    EXPECT_EQ(ListedFolders(), (Names{"Alpha", "Alpha\\One", "Beta"}));
}

TEST_F(FindFrameTest, EnterAgainEmptiesTheListAndKeepsTheFilter)
{
    CommitZipMask();
    Search();
    Focus(Edit());
    PressEnter();
    EXPECT_EQ(Rows(), Names{});
    EXPECT_EQ(ListedFolders(), Names{});
    EXPECT_EQ(Filter(), "*.zip");
    EXPECT_EQ(Title(), "Finder - [ *.zip ]");
}

TEST_F(FindFrameTest, ChangingALetterClearsTheFilterAndTheResults)
{
    CommitZipMask();
    Search();
    Focus(Edit());
    Edit().SetSel(-1, -1);
    Type("\b");
    EXPECT_EQ(TextOf(Edit()), "*.zi");
    EXPECT_EQ(Filter(), "");
    EXPECT_EQ(Title(), "Finder");
    EXPECT_EQ(TextOf(*m_frame), "Finder");
    EXPECT_EQ(Rows(), Names{});
    EXPECT_EQ(ListedFolders(), Names{});
}

TEST_F(FindFrameTest, LeavingTheEditCommitsOnlyWhileThereIsNoFilter)
{
    // Leaving an empty edit does nothing.
    Focus(Edit());
    Focus(*Tree());
    EXPECT_EQ(Filter(), "");
    // Leaving it with text commits the text.
    Focus(Edit());
    Type("*.zip");
    Focus(*Tree());
    PumpWaitingMessages();
    EXPECT_EQ(Filter(), "*.zip");
    // Once the filter is set, leaving the edit keeps the results.
    Search();
    Focus(Edit());
    Focus(*Tree());
    PumpWaitingMessages();
    EXPECT_EQ(Rows(), (Names{"a.zip", "b.ZIP", "c.zip"}));
    EXPECT_EQ(Filter(), "*.zip");
}

TEST_F(FindFrameTest, WithoutCriteriaTheCommandsAreOffAndAClickAsksForThem)
{
    for (UINT id : {ID_SEARCH_SUBFOLDERS, ID_LIST_CLEAR, ID_SPLIT_PANE, ID_FILES_PANE, ID_TREE_PANE})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_CLOSE_FRAME));
    Focus(*Tree());
    Tree()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    Tree()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    PumpWaitingMessages();
    EXPECT_EQ(LastFocused(), Edit().m_hWnd);

    // Then the splitter frame's rule: split mode leaves "Split Pane" off.
    CommitZipMask();
    for (UINT id : {ID_SEARCH_SUBFOLDERS, ID_LIST_CLEAR, ID_FILES_PANE, ID_TREE_PANE})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(ID_SPLIT_PANE));
}

TEST_F(FindFrameTest, TheToolbarCommandTogglesTheBarOnlyWithCriteria)
{
    Command(ID_TOOLBAR_ITEM);
    EXPECT_TRUE(m_frame->m_wndFindTool.IsWindowVisible());
    CommitZipMask();
    Command(ID_TOOLBAR_ITEM);
    EXPECT_FALSE(m_frame->m_wndFindTool.IsWindowVisible());
    Command(ID_TOOLBAR_ITEM);
    EXPECT_TRUE(m_frame->m_wndFindTool.IsWindowVisible());
}

TEST_F(FindFrameTest, AClickIntoTheEditOnlyGivesItTheFocusWithAllSelected)
{
    ::SetWindowTextA(Edit().m_hWnd, "*.zip");
    Focus(*Tree());
    MSG press{Edit().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2)};
    EXPECT_TRUE(Edit().PreTranslateMessage(&press));
    EXPECT_EQ(LastFocused(), Edit().m_hWnd);
    int start = -1, end = -1;
    Edit().GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    // With the focus, the press goes the framework's way.
    EXPECT_FALSE(Edit().PreTranslateMessage(&press));
}

TEST_F(FindFrameTest, CloseCommitsAndDestroysTheWindow)
{
    Type("*.zip");
    Command(ID_CLOSE_FRAME);
    EXPECT_FALSE(::IsWindow(m_frame->m_hWnd));
    m_frame = nullptr;
    EXPECT_EQ(Filter(), "*.zip");
}

TEST_F(FindFrameTest, ClosingWithTheFocusInTheEditCommitsWhileTheViewsLive)
{
    Focus(Edit());
    Type("*.zip");
    ASSERT_EQ(LastFocused(), Edit().m_hWnd);
    // The focus leaves before the window goes: the commit finds its views.
    m_frame->DestroyWindow();
    m_frame = nullptr;
    PumpWaitingMessages();
    EXPECT_EQ(Filter(), "*.zip");
}

TEST_F(FindFrameTest, AZipFileOpenRequestGoesToTheMainFrame)
{
    // The result list sends it to its parent window.
    HWND parent = ::GetParent(m_frame->m_pFilesView->m_hWnd);
    ::SendMessageA(parent, WM_OPENITEM, 1, 42);
    ASSERT_EQ(m_main->m_opened.size(), 1u);
    EXPECT_EQ(m_main->m_opened[0], (std::pair<WPARAM, LPARAM>(1, 42)));
    // A folder to show is no request of the main frame's, and the list stays.
    CView* list = m_frame->m_pFilesView;
    ::SendMessageA(parent, WM_OPENITEM, 0, m_node);
    PumpWaitingMessages();
    EXPECT_EQ(m_main->m_opened.size(), 1u);
    EXPECT_EQ(m_frame->m_pFilesView, list);
}

TEST(FinderBitmaps, EachStripHasTheSizeOfItsButtons)
{
    struct Case
    {
        UINT id;
        LONG width, height;   // cells side by side
    };
    // Six header buttons of 27 x 10 for either list frame, the title bar's
    // three of 25 x 16, the Finder's tool bar six of 27 x 21.
    const Case cases[] = {{176, 162, 10}, {281, 162, 10}, {280, 75, 16}, {181, 162, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(c.id), reinterpret_cast<LPCSTR>(RT_BITMAP));
        ASSERT_NE(found, nullptr);
        ASSERT_GE(::SizeofResource(nullptr, found), sizeof(BITMAPINFOHEADER));
        const auto* header = static_cast<const BITMAPINFOHEADER*>(::LockResource(::LoadResource(nullptr, found)));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->biWidth, c.width);
        EXPECT_EQ(header->biHeight, c.height);
    }
}

// The docked list's key target, as the docking frame holds it.
class CKeyTargetServices : public CViewServices
{
public:
    CWnd* KeyTarget() override { return m_pTarget; }
    void ClearKeyTarget() override
    {
        m_pTarget = nullptr;
        ++m_nCleared;
    }
    CWnd* m_pTarget = nullptr;
    int m_nCleared = 0;
};

TEST_F(FindFrameTest, TakingTheFocusSelectsAllAndReleasesTheKeyTarget)
{
    CKeyTargetServices services;
    services.m_pTarget = Tree();
    CViewServices* previous = SetViewServices(&services);
    ::SetWindowTextA(Edit().m_hWnd, "*.zip");
    Focus(*Tree());
    Focus(Edit());
    SetViewServices(previous);
    EXPECT_EQ(services.m_nCleared, 1);
    EXPECT_EQ(services.m_pTarget, nullptr);
    int start = -1, end = -1;
    Edit().GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
}

// The Finder on a real display after a search, saved as a bitmap. Runs only
// when QMX_SCREENSHOT names the file (screenshot.py runs it under Xvfb); the
// picture is looked at, not compared.
class Screenshot : public FindFrameTest
{
};

TEST_F(Screenshot, FinderAfterASearch)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    m_main->SetWindowText("Finder Test");
    CommitZipMask();
    Search();
    m_main->UpdateWindow();
    SettleWindows();
    CRect window;
    m_main->GetWindowRect(&window);
    EXPECT_TRUE(SaveScreen(window, path));
}
}

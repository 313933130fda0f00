/*
 * Builds the windows in which list frames are tested and reads back what they did. SetUp saves the
 * process-wide tables and creates the main and dock frames, which must exist before a frame is
 * made inside them. MakeFrame stores its frame in m_frame, and the command state and tree width
 * queries work on that one, so they need it to have succeeded first. MakeListFrame only returns
 * its frame.
 */
#include "ListFrameFixture.h"

#include "support/PumpMessages.h"

#include "views/TreeView.h"
#include "views/ZipListView.h"

IMPLEMENT_DYNCREATE(CRecordingTree, CTreeView)

void CRecordingTree::ScanFromRoot()
{
    // The mode is copied at the moment of the scan, since the frame may change it later; it stays
    // -1 if the parent is no CSplitterFrame.
    ++m_nScans;
    if (auto* frame = dynamic_cast<CSplitterFrame*>(GetParentFrame()))
        m_nModeAtScan = frame->m_nViewMode;
}

// Static because MakeListFrame both constructs and creates the frame, leaving a test no moment to
// set a member in between.
bool CTestListFrame::s_bFailBars = false;

BOOL CTestListFrame::CreateFilesPane(CCreateContext* context)
{
    return m_wndSplitTool.CreateView(0, 0, RUNTIME_CLASS(CZipListView), CSize(0, 0), context);
}

BOOL CTestListFrame::CreateTreePane(CCreateContext* context, int width, int height)
{
    m_treeAsked = SIZE{width, height};
    return m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CTreeView), CSize(width, height), context);
}

BOOL CTestListFrame::CreateBars()
{
    ++m_nBars;
    return s_bFailBars ? FALSE : TRUE;
}

void CTestListFrame::ActivateDefaultView()
{
    SetActiveView(m_pFilesView);
}

CTestListFrame* ListFrameTest::MakeListFrame(int width, int height)
{
    auto* frame = new CTestListFrame;
    CCreateContext context;
    context.m_pCurrentDoc = &m_list;
    if (!frame->Create(nullptr, "List Test", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, width, height),
                       m_main, &context))
        return nullptr;
    // The views do their first fill on this message, and creating a frame with a context leaves
    // sending it to the caller.
    frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return frame;
}

void ListFrameTest::SetUp()
{
    m_savedHeader = g_listHeaderPanes;
    m_savedTitle = g_zipListTitlePanes;
    m_savedRecord = g_FrameState;
    m_savedRestoring = g_bRestoringEnvironment;
    m_one = m_world.Folder(m_world.drive, "One");
    m_two = m_world.Folder(m_world.drive, "Two");
    // The document is a member of the fixture, so it must not delete itself when its last view
    // closes.
    m_list.m_bAutoDelete = FALSE;
    m_list.m_strFilter = "*.ZIP";
    m_main = new CMDIFrameWnd;
    // No resources of that id: a frame without a menu.
    ASSERT_TRUE(m_main->LoadFrame(1, WS_OVERLAPPEDWINDOW));
    m_app.m_pMainWnd = m_main;
    m_main->MoveWindow(0, 0, 900, 700);
    m_main->ShowWindow(SW_SHOWNOACTIVATE);
    m_dock = new CFrameWnd;
    ASSERT_TRUE(m_dock->Create(nullptr, "Dock", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(600, 0, 880, 600), m_main));
}

void ListFrameTest::TearDown()
{
    if (m_frame != nullptr && ::IsWindow(m_frame->m_hWnd))
        m_frame->DestroyWindow();
    // MFC posts WM_QUIT when the application's main window is destroyed, so the pointer is cleared
    // first.
    m_app.m_pMainWnd = nullptr;
    if (m_main != nullptr)
        m_main->DestroyWindow();
    PumpWaitingMessages();
    // Restored last, so that whatever the closing windows wrote to these tables is overwritten.
    g_listHeaderPanes = m_savedHeader;
    g_zipListTitlePanes = m_savedTitle;
    g_FrameState = m_savedRecord;
    g_bRestoringEnvironment = m_savedRestoring;
}

CZipListFrame* ListFrameTest::MakeFrame(CZipListFrame* frame)
{
    CCreateContext context;
    context.m_pCurrentDoc = &m_list;
    if (!frame->LoadFrame(1, WS_CHILD | WS_BORDER, m_dock, &context))
        return nullptr;
    frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->RecalcLayout();
    m_frame = frame;
    return frame;
}

namespace
{
// The overrides only record, so no menu or control has to stand behind the command.
class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override { m_bEnabled = on != FALSE; }
    void SetCheck(int check) override { m_nChecked = check; }
    bool m_bEnabled = false;
    int m_nChecked = -1;
};

CRecordingCmdUI Update(CFrameWnd* frame, UINT id)
{
    CRecordingCmdUI ui;
    ui.m_nID = id;
    ui.DoUpdate(frame, TRUE);
    return ui;
}
}

bool ListFrameTest::Enabled(UINT id)
{
    return Update(m_frame, id).m_bEnabled;
}

int ListFrameTest::Checked(UINT id)
{
    return Update(m_frame, id).m_nChecked;
}

int ListFrameTest::TreeWidth()
{
    int cur = 0, min = 0;
    // Column 0 holds the tree pane; min is required by the call but not used.
    m_frame->m_wndSplitter.GetColumnInfo(0, cur, min);
    return cur;
}

int ListFrameTest::PaneWidth(CHeaderBar& bar, int index)
{
    RECT r{};
    bar.GetItemRect(index, &r);
    return r.right - r.left;
}

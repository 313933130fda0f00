#include "SplitFrameFixture.h"

#include "app/base/ProgramMessages.h"
#include "app/controls/SplitLayout.h"

IMPLEMENT_DYNAMIC(CStandInView, CView)
IMPLEMENT_DYNCREATE(CTreeStandIn, CStandInView)
IMPLEMENT_DYNCREATE(CFilePaneStandIn, CStandInView)
IMPLEMENT_DYNCREATE(CZipListStandIn, CStandInView)
IMPLEMENT_DYNCREATE(CListStandInDoc, CDocument)

BEGIN_MESSAGE_MAP(CStandInView, CView)
ON_MESSAGE(WM_LISTFOLDER, OnListFolder)
END_MESSAGE_MAP()

void CStandInView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    dc->SetBkMode(TRANSPARENT);
    ::SelectObject(dc->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    std::string text = Name();
    if (!m_listed.empty() && g_pComputerDoc != nullptr)
        text += std::string(": ") + g_pComputerDoc->FolderName(m_listed.back());
    RECT r = client;
    ::DrawTextA(dc->GetSafeHdc(), text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

LRESULT CStandInView::OnListFolder(WPARAM, LPARAM lParam)
{
    // Each folder is kept in order of arrival, so repeated requests stay visible; OnDraw shows the
    // last.
    m_listed.push_back(static_cast<int>(lParam));
    Invalidate();
    return 0;
}

CSplitterFrame::FilesViewChoice CTestSplitFrame::ChooseFilesView(int folder)
{
    // The folder's flag picks both the view class and the document that goes with it. folder must
    // be a valid index, as it is not checked.
    if (g_pComputerDoc->m_pFolders[folder].flags & FN_FAVORITES)
        return {RUNTIME_CLASS(CZipListStandIn), m_pListDoc};
    return {RUNTIME_CLASS(CFilePaneStandIn), g_pComputerDoc};
}

BOOL CTestSplitFrame::OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context)
{
    return CreateSplitClient(context, RUNTIME_CLASS(CFilePaneStandIn), g_pComputerDoc,
                             TreeColumnWidth(m_nViewMode, cs->cx, m_fSplitRatio), cs->cy);
}

void SplitFrameTest::SetUp()
{
    // Made with new because an MFC frame deletes itself when its window is destroyed; TearDown
    // therefore calls DestroyWindow and never delete.
    m_main = new CMDIFrameWnd;
    // No resources of that id: a frame without a menu.
    ASSERT_TRUE(m_main->LoadFrame(1, WS_OVERLAPPEDWINDOW));
    m_app.m_pMainWnd = m_main;
    m_main->MoveWindow(0, 0, 900, 700);
    m_main->ShowWindow(SW_SHOW);
}

void SplitFrameTest::TearDown()
{
    // Cleared first, because MFC posts a quit message when the application's main window is
    // destroyed, and that would disturb the next test.
    m_app.m_pMainWnd = nullptr;
    if (m_main != nullptr)
        m_main->DestroyWindow();
}

CTestSplitFrame* SplitFrameTest::MakeFrame(int width, int height)
{
    auto* frame = new CTestSplitFrame;
    // Set before Create, which already runs OnCreateClient.
    frame->m_pListDoc = &m_listDoc;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTreeStandIn);
    if (!frame->Create(nullptr, "Split Test", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, width, height),
                       m_main, &context))
        return nullptr;
    // Create alone does not send this message, so the views get their initial update here.
    frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    m_frame = frame;
    return frame;
}

void SplitFrameTest::Command(UINT id)
{
    m_frame->SendMessage(WM_COMMAND, id);
}

namespace
{
// Records the state without a menu or control behind it. Setting m_bEnableChanged tells DoUpdate
// that a handler has decided; otherwise it would go on to enable the command merely for having a
// handler.
class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override
    {
        m_bEnabled = on != FALSE;
        m_bEnableChanged = true;
    }
    bool m_bEnabled = false;
};
}

bool SplitFrameTest::Enabled(UINT id)
{
    CRecordingCmdUI ui;
    ui.m_nID = id;
    // TRUE disables a command that nothing handles, so Enabled is false for an unknown id as well.
    ui.DoUpdate(m_frame, TRUE);
    return ui.m_bEnabled;
}

int SplitFrameTest::TreeWidth()
{
    int cur = 0, min = 0;
    m_frame->m_wndSplitter.GetColumnInfo(0, cur, min);
    return cur;
}

int SplitFrameTest::FilesWidth()
{
    int cur = 0, min = 0;
    m_frame->m_wndSplitter.GetColumnInfo(1, cur, min);
    return cur;
}

#include "app/MainFrame.h"

#include "app/VexloApp.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

namespace
{
constexpr UINT kExitCommand = 33024;
constexpr UINT kViewZipListCommand = 33028;
}

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CLOSE()
    ON_WM_ENDSESSION()
    ON_COMMAND(kExitCommand, OnExit)
    ON_COMMAND(kViewZipListCommand, OnViewZipList)
    ON_UPDATE_COMMAND_UI(kViewZipListCommand, OnUpdateViewZipList)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::IsApplicationFrame() const
{
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->m_pMainWnd == this;
}

void CMainFrame::ShowToolBar(BOOL show)
{
    m_bToolBarShown = show;
    RecalcLayout();
}

void CMainFrame::ShowStatusBar(BOOL show)
{
    m_bStatusBarShown = show;
    RecalcLayout();
}

void CMainFrame::OnClose()
{
    // The DDE thread's frame only ends its own thread: saving and the
    // program's shutdown belong to the application's frame.
    if (!IsApplicationFrame()) {
        DestroyWindow();
        return;
    }
    if (!theApp.PrepareMainFrameClose())
        return;
    CMDIFrameWnd::OnClose();
}

void CMainFrame::OnEndSession(BOOL ending)
{
    if (IsApplicationFrame())
        theApp.OnEndSession(ending);
}

void CMainFrame::OnExit()
{
    if (IsApplicationFrame())
        theApp.ExitProgram();
}

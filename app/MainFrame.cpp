#include "app/MainFrame.h"

#include "app/DdeLink.h"
#include "app/VexloApp.h"
#include "app/base/ProgramMessages.h"
#include "operations/ArchiveActionRequest.h"
#include "operations/DropActions.h"
#include "operations/DropTarget.h"
#include "operations/Dragger.h"
#include "operations/OleGlobals.h"

#include <memory>

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

namespace
{
constexpr UINT kExitCommand = 33024;
constexpr UINT kViewZipListCommand = 33028;
const UINT kDdeRequestMessage = DdeRequestMessage();

// The shell's right-button drop on a zip: zip the DDE file list into the
// target zip, by mode.
void ZipDdeFileList(int mode)
{
    if (g_pDropTarget == nullptr || DdeFileList == nullptr)
        return;
    g_Dragger.DropTargetType = kDropTargetZip;
    g_Dragger.m_bInProgram = 1;
    g_pDropTarget->ZipDroppedFiles(static_cast<HDROP>(DdeFileList), mode);
}
}

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CLOSE()
    ON_WM_ENDSESSION()
    ON_COMMAND(kExitCommand, OnExit)
    ON_COMMAND(kViewZipListCommand, OnViewZipList)
    ON_UPDATE_COMMAND_UI(kViewZipListCommand, OnUpdateViewZipList)
    ON_MESSAGE(WM_OPENPATH, OnOpenPath)
    ON_REGISTERED_MESSAGE(kDdeRequestMessage, OnDdeRequest)
    ON_COMMAND(ID_DDE_ZIP_HERE, OnDdeZipHere)
    ON_COMMAND(ID_DDE_ZIP_GUIDE, OnDdeZipGuide)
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

LRESULT CMainFrame::OnOpenPath(WPARAM path, LPARAM)
{
    std::unique_ptr<char[]> copy(reinterpret_cast<char*>(path));
    if (copy && IsApplicationFrame())
        theApp.OpenZipByKind(copy.get(), theApp.m_nBrowserEnvironment);
    return 1;
}

LRESULT CMainFrame::OnDdeRequest(WPARAM request, LPARAM sent)
{
    return RunDdeRequest(request, sent);
}

void CMainFrame::OnDdeZipHere()
{
    ZipDdeFileList(kZipAddToTarget);
}

void CMainFrame::OnDdeZipGuide()
{
    ZipDdeFileList(kZipGuideStep3);
}

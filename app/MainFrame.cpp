/*
 * Routes the main frame's messages and commands, and guards the ones that act on the whole
 * program. The DDE thread's frame shares this class and this map, so the close, end-session, exit
 * and open-path handlers first ask IsApplicationFrame and do nothing to the program when the
 * answer is no. The work itself is passed on to theApp, the DDE request code or the drop target.
 * The two shell drop commands share one helper and differ only in the mode they give it.
 */
#include "app/MainFrame.h"

#include "app/DdeLink.h"
#include "app/MainFrameRes.h"
#include "app/ProgramRes.h"
#include "app/VexloApp.h"
#include "app/base/ProgramMessages.h"
#include "framework/FrameworkMessages.h"
#include "operations/ArchiveActionRequest.h"
#include "operations/Dragger.h"
#include "operations/DropActions.h"
#include "operations/DropTarget.h"
#include "operations/OleGlobals.h"

#include <memory>

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

CFrameWnd* g_pActiveTopFrame = nullptr;

namespace
{
// A variable, because the map's registered-message entry takes the address of the number and reads
// it at run time.
const UINT kDdeRequestMessage = DdeRequestMessage();

// The shell's right-button drop on a zip: zip the DDE file list into the
// target zip, by mode.
void ZipDdeFileList(int mode)
{
    // Both are needed: the target does the zipping and the list names the files. Without either,
    // the command does nothing.
    if (g_pDropTarget == nullptr || DdeFileList == nullptr)
        return;
    // The drop state is set before the call, so that ZipDroppedFiles starts with the target marked
    // as a zip.
    g_Dragger.DropTargetType = kDropTargetZip;
    g_Dragger.m_bInProgram = 1;
    g_pDropTarget->ZipDroppedFiles(static_cast<HDROP>(DdeFileList), mode);
}
}

// A range whose first and last command are the same still has a use: unlike a plain command entry,
// it passes the command's number to the handler. That lets one handler, such as OnHookedCommand,
// serve commands whose numbers are not adjacent. A command added to such a handler needs its own
// range entry here and, where it can be greyed, an update entry too.
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_ENDSESSION()
    ON_WM_ACTIVATE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_QUERYOPEN()
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_MESSAGE(WM_OPENITEM, OnOpenItem)
    ON_COMMAND(ID_PROGRAM_EXIT, OnExit)
    ON_COMMAND(ID_VIEW_ZIP_LIST, OnViewZipList)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZIP_LIST, OnUpdateViewZipList)
    ON_COMMAND(ID_DELETE_SELECTION, OnDeleteSelection)
    ON_UPDATE_COMMAND_UI(ID_DELETE_SELECTION, OnUpdateDeleteSelection)
    ON_COMMAND(ID_NO_ACTION, OnNothing)
    ON_UPDATE_COMMAND_UI(ID_NO_ACTION, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_NEW_NAVIGATOR, OnNewWindow)
    ON_UPDATE_COMMAND_UI(ID_NEW_NAVIGATOR, OnUpdateNewWindow)
    ON_COMMAND_RANGE(ID_EXTRACT_GUIDE, ID_EXTRACT_GUIDE, OnHookedCommand)
    ON_COMMAND_RANGE(ID_ZIP_GUIDE, ID_ZIP_GUIDE, OnHookedCommand)
    ON_COMMAND_RANGE(ID_UPDATE_DIALOG, ID_UPDATE_DIALOG, OnHookedCommand)
    ON_COMMAND_RANGE(ID_PROGRAM_OPTIONS, ID_PROGRAM_OPTIONS, OnHookedCommand)
    ON_COMMAND_RANGE(ID_NEW_FINDER, ID_NEW_FINDER, OnHookedCommand)
    ON_COMMAND_RANGE(ID_OPEN_DIALOG, ID_OPEN_DIALOG, OnHookedCommand)
    ON_UPDATE_COMMAND_UI(ID_EXTRACT_GUIDE, OnUpdateHookedCommand)
    ON_UPDATE_COMMAND_UI(ID_ZIP_GUIDE, OnUpdateHookedCommand)
    ON_UPDATE_COMMAND_UI(ID_UPDATE_DIALOG, OnUpdateHookedCommand)
    ON_UPDATE_COMMAND_UI(ID_PROGRAM_OPTIONS, OnUpdateHookedCommand)
    ON_UPDATE_COMMAND_UI(ID_NEW_FINDER, OnUpdateHookedCommand)
    ON_UPDATE_COMMAND_UI(ID_OPEN_DIALOG, OnUpdateHookedCommand)
    ON_COMMAND_RANGE(ID_CLEAR_LIST, ID_BUILD_LIST, OnDockedListCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CLEAR_LIST, ID_BUILD_LIST, OnUpdateDockedListCommand)
    ON_COMMAND(ID_CHOOSE_FONT, OnChooseFont)
    ON_COMMAND(ID_TOGGLE_STATUS_BAR, OnToggleStatusBar)
    ON_UPDATE_COMMAND_UI(ID_TOGGLE_STATUS_BAR, OnUpdateStatusBar)
    ON_COMMAND(ID_TOGGLE_ACTION_BAR, OnToggleActionBar)
    ON_UPDATE_COMMAND_UI(ID_TOGGLE_ACTION_BAR, OnUpdateActionBar)
    ON_COMMAND_RANGE(ID_CAPTIONED_BAR, ID_SMALL_BAR, OnActionBarKind)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CAPTIONED_BAR, ID_SMALL_BAR, OnUpdateActionBarKind)
    ON_COMMAND_RANGE(ID_HELP_CONTENTS_B, ID_HELP_CONTENTS_B, OnHelpContents)
    ON_COMMAND_RANGE(ID_HELP_CONTENTS_A, ID_HELP_HOW_TO, OnHelpContents)
    ON_COMMAND_RANGE(ID_HELP_OVERVIEW, ID_HELP_OVERVIEW, OnHelpContents)
    ON_COMMAND_RANGE(ID_HELP_KEY, ID_HELP_KEY, OnHelpContents)
    ON_UPDATE_COMMAND_UI(ID_HELP_CONTENTS_B, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI_RANGE(ID_HELP_CONTENTS_A, ID_HELP_HOW_TO, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_HELP_OVERVIEW, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_CLOSE_ALL, OnCloseAll)
    ON_COMMAND_RANGE(ID_DROP_COPY_HERE, ID_DROP_ZIP_HERE, OnDropCommand)
    ON_COMMAND_RANGE(ID_DROP_UNZIP_HERE, ID_DROP_OPEN, OnDropCommand)
    ON_COMMAND_RANGE(ID_DROP_DELETE, ID_DROP_DELETE, OnDropCommand)
    ON_COMMAND_RANGE(ID_DROP_ZIP_GUIDE, ID_DROP_UNZIP_TO_FOLDER, OnDropCommand)
    ON_MESSAGE(WM_OPENPATH, OnOpenPath)
    ON_REGISTERED_MESSAGE(kDdeRequestMessage, OnDdeRequest)
    ON_COMMAND(ID_DDE_ZIP_HERE, OnDdeZipHere)
    ON_COMMAND(ID_DDE_ZIP_GUIDE, OnDdeZipGuide)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::IsApplicationFrame() const
{
    // The application object keeps one main window, so comparing with it tells the two frames
    // apart even though their class is the same.
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->m_pMainWnd == this;
}

void CMainFrame::OnClose()
{
    // The DDE thread's frame lives as long as its thread, which ends it with
    // WM_QUIT: a close sent to it must not end the program's DDE service.
    if (!IsApplicationFrame())
        return;
    // A zero answer keeps the frame open. The base close, which goes on to destroy the window,
    // runs only after the application has agreed.
    if (!theApp.PrepareMainFrameClose())
        return;
    CMDIFrameWnd::OnClose();
}

void CMainFrame::OnEndSession(BOOL ending)
{
    // Windows also sends this message with FALSE when the session is not ending after all, and
    // then nothing may be shut down.
    if (ending && IsApplicationFrame())
        theApp.OnEndSession(ending);
}

void CMainFrame::OnExit()
{
    if (IsApplicationFrame())
        theApp.ExitProgram();
}

LRESULT CMainFrame::OnOpenPath(WPARAM path, LPARAM)
{
    // The sender gives up the path: it must come from new char[] and must not be used or freed
    // afterwards. Taking it before the frame test means it is freed even when nothing is opened.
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

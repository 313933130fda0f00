/*
 * Takes the program from start to exit around one application object. InitInstance wraps
 * StartProgram, which installs hooks, parses the switches, hands over to a running instance or
 * starts the DDE thread, then builds templates, catalogue, options, frames, list, app bar and tray
 * in that order. Start-up pumps messages, so frames can vanish midway; ForgetDestroyedFrames
 * clears their pointers before they are used again. Closing runs through PrepareMainFrameClose,
 * which CanQuit can refuse unless the exit is forced, and ExitInstance then winds down the thread,
 * the tray icon and OLE.
 */
#include "app/VexloApp.h"
#include "app/FlashHelpFrame.h"

#include "app/AppBar.h"
#include "app/AppBarFrame.h"
#include "app/AppBarZLView.h"
#include "app/DDThread.h"
#include "app/DdeLink.h"
#include "app/DockDocTemplate.h"
#include "app/DockingFrame.h"
#include "app/FlashFrame.h"
#include "app/FinderHooks.h"
#include "app/KeenpackHooks.h"
#include "app/MainFrame.h"
#include "app/ProgramRes.h"
#include "app/ProgramServices.h"
#include "app/QMXSingleDocTemplate.h"
#include "app/QxDocTemplate.h"
#include "app/ListTreeHooks.h"
#include "app/ScannerHooks.h"
#include "app/UnZipGuideHooks.h"
#include "app/ZipGuideHooks.h"
#include "app/SplashFrame.h"
#include "app/TrayIcon.h"
#include "app/OptionHooks.h"
#include "app/WindowRegistryHooks.h"
#include "app/base/AppServices.h"
#include "app/base/DefaultZipTool.h"
#include "app/base/EnvironmentFile.h"
#include "app/base/FrameStateRecord.h"
#include "app/base/OptionId.h"
#include "app/base/ProgramGlobals.h"
#include "app/base/ProgramMessages.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ListDoc.h"
#include "engine/job/ZipObject.h"
#include "framework/PromptSeam.h"
#include "operations/DefaultZipToolDlg.h"
#include "operations/TipOfTheDayDlg.h"
#include "operations/guides/ScannerSettings.h"
#include "views/FindFrame.h"
#include "views/FindView.h"
#include "views/ZipExplorer.h"
#include "views/ZipFrame.h"
#include "views/ZipListFrame.h"
#include "views/ZipListView.h"
#include "views/ZipNavigator.h"
#include "views/ZipView.h"

#include <ole2.h>

#include <cstring>
#include <string>

namespace
{
constexpr const char* kProductName = "Vexlo";
constexpr UINT kTrayCallback = WM_USER + 29;
constexpr UINT kFillListMessage = WM_USER + 7;
// The longest ExitInstance waits for the DDE thread before it goes on without it.
constexpr DWORD kDdeThreadExitWaitMs = 5000;

// Handles every message that is waiting, without blocking; false when the
// program was asked to quit meanwhile (the quit stays for the message loop).
bool PumpPendingMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessage has already removed the quit from the queue, so without posting it again the
        // message loop would never see it.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        // A message that PreTranslateMessage takes is finished and must not be dispatched again.
        if (CWinThread* thread = AfxGetThread(); thread == nullptr || !thread->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    return true;
}

// A null line counts as blank, as does one of spaces and tabs.
bool IsBlankLine(const char* line)
{
    for (; line != nullptr && *line != '\0'; ++line)
        if (*line != ' ' && *line != '\t')
            return false;
    return true;
}

bool IsShown(CWnd* window)
{
    return window != nullptr && window->m_hWnd != nullptr && ::IsWindowVisible(window->m_hWnd);
}
}

CVexloApp::CVexloApp() : CWinApp(kProductName) {}

CVexloApp::~CVexloApp()
{
    // ExitInstance hides the icon but keeps the object, which is deleted here.
    delete m_pTrayIcon;
}

// Each template is kept twice: in its own member for direct use and in the framework's list
// through AddDocTemplate. The Explorer, Navigator and zip templates share the same document and
// view classes and differ in their frame.
void CVexloApp::CreateTemplates()
{
    m_pAppBarTemplate = new CQMXSingleDocTemplate(IDR_APPBAR, RUNTIME_CLASS(CListDoc), RUNTIME_CLASS(CAppBarFrame),
                                                  RUNTIME_CLASS(CAppBarZLView));
    AddDocTemplate(m_pAppBarTemplate);
    m_pExplorerTemplate = new CMultiDocTemplate(IDR_EXPLORER, RUNTIME_CLASS(CZipDoc), RUNTIME_CLASS(CZipExplorer),
                                                RUNTIME_CLASS(CZipView));
    AddDocTemplate(m_pExplorerTemplate);
    m_pNavigatorTemplate = new CMultiDocTemplate(IDR_NAVIGATOR, RUNTIME_CLASS(CZipDoc),
                                                 RUNTIME_CLASS(CZipNavigator), RUNTIME_CLASS(CZipView));
    AddDocTemplate(m_pNavigatorTemplate);
    m_pZipTemplate = new CQxDocTemplate(IDR_ZIPFRAME, RUNTIME_CLASS(CZipDoc), RUNTIME_CLASS(CZipFrame),
                                        RUNTIME_CLASS(CZipView));
    AddDocTemplate(m_pZipTemplate);
    m_pFindTemplate = new CQxDocTemplate(IDR_FINDFRAME, RUNTIME_CLASS(CListDoc), RUNTIME_CLASS(CFindFrame),
                                         RUNTIME_CLASS(CFindView));
    AddDocTemplate(m_pFindTemplate);
    m_pDockedListTemplate = new CDockDocTemplate(IDR_DOCKEDLIST, RUNTIME_CLASS(CListDoc),
                                                 RUNTIME_CLASS(CZipListFrame), RUNTIME_CLASS(CZipListView));
    AddDocTemplate(m_pDockedListTemplate);
}

// Needs g_pComputerDoc to exist already, because the download folder is looked up in the
// catalogue; StartProgram creates the catalogue first for that reason.
void CVexloApp::ReadOptions()
{
    m_Registry.ReadInt(optionEnvironment, m_nEnvironment);
    m_Registry.ReadInt(optionTrayEnvironment, m_nTrayClick);
    m_Registry.ReadBool(optionTrayShowOnStart, m_bTrayOnStart);
    m_Registry.ReadBool(optionTrayCloseOnExit, m_bCloseOnExit);
    m_Registry.ReadBool(optionShowCopyright, m_bShowCopyright);
    m_Registry.ReadBool(optionReuseWindows, m_bReuseWindows);
    m_Registry.QueryRun(optionExplorerWindow);
    // Four consecutive option ids go to the slots of the same offset: optionBrowserEnabled + 2
    // lands in slot 2. ShowFirstWindows uses slots 1 and 2.
    for (DWORD i = 0; i < 4; ++i)
        m_Registry.ReadBool(optionBrowserEnabled + i, m_bBrowserOptions[i]);
    char folder[MAX_PATH] = {};
    // An empty stored value does not replace the folder already in the registry table.
    if (m_Registry.QueryValue(optionDownloadFolder, folder, sizeof folder) && folder[0] != '\0')
        m_Registry.m_strDownloadFolder = folder;
    m_Registry.ReadInt(optionBrowserEnvironment, m_nBrowserEnvironment);
    // A download folder that is gone: the temporary folder serves this run.
    int node = -1;
    if (g_pComputerDoc == nullptr ||
        g_pComputerDoc->FindPathNode(m_Registry.m_strDownloadFolder.c_str(), node, "*.*", FALSE, nullptr) != 0) {
        char temp[MAX_PATH] = {};
        DWORD length = ::GetTempPathA(sizeof temp, temp);
        // GetTempPathA gives 0 on failure and the needed size when the buffer is too small; in
        // both cases the folder stays as it was.
        if (length > 0 && length < sizeof temp) {
            std::string path(temp, length);
            // The closing backslash goes, except from a drive root: "C:\Temp\" becomes "C:\Temp",
            // while "C:\" has just 3 characters and keeps it.
            if (path.size() > 3 && path.back() == '\\')
                path.pop_back();
            m_Registry.m_strDownloadFolder = path;
        }
    }
}

// The counterpart of ReadOptions: an option added to one must be added to the other, or it is lost
// between runs. SaveAllModified calls this on each save.
void CVexloApp::WriteOptions()
{
    m_Registry.WriteInt(optionEnvironment, m_nEnvironment);
    m_Registry.WriteInt(optionTrayEnvironment, m_nTrayClick);
    m_Registry.WriteBool(optionTrayShowOnStart, m_bTrayOnStart ? 1 : 0);
    m_Registry.WriteBool(optionTrayCloseOnExit, m_bCloseOnExit ? 1 : 0);
    m_Registry.WriteBool(optionShowCopyright, m_bShowCopyright ? 1 : 0);
    m_Registry.WriteBool(optionReuseWindows, m_bReuseWindows ? 1 : 0);
    m_Registry.WriteRun(optionExplorerWindow);
    for (DWORD i = 0; i < 4; ++i)
        m_Registry.WriteBool(optionBrowserEnabled + i, m_bBrowserOptions[i] ? 1 : 0);
    m_Registry.WriteEntry(optionDownloadFolder, m_Registry.m_strDownloadFolder.c_str());
    m_Registry.WriteInt(optionBrowserEnvironment, m_nBrowserEnvironment);
}

// While m_bStarting is set, PrepareMainFrameClose turns a close away and only notes it in
// m_bCloseDeferred. Once StartProgram is back, that close is posted again, provided the start
// succeeded and the main frame still exists.
BOOL CVexloApp::InitInstance()
{
    m_bStarting = TRUE;
    BOOL started = StartProgram();
    m_bStarting = FALSE;
    ForgetDestroyedFrames();
    if (started && m_bCloseDeferred && m_pMainFrame != nullptr)
        m_pMainFrame->PostMessage(WM_CLOSE);
    m_bCloseDeferred = FALSE;
    return started;
}

// Returns FALSE both when a step fails and when this start was handed to another instance. The
// steps depend on their order, so check what a step reads before moving it.
BOOL CVexloApp::StartProgram()
{
    InstallProgramServices();
    InstallWindowRegistryHooks(*this);
    InstallUnZipGuideHooks(*this);
    InstallKeenpackHooks(*this);
    InstallZipGuideHooks(*this);
    InstallScannerHooks(*this);
    InstallOptionHooks(*this);
    InstallListTreeHooks(*this);
    InstallFinderHooks(*this);
    AppServices::SetRegistryTable(&m_Registry);
    CPromptSeam::SetDefaultCaption(kProductName);

    // GetVersionExA needs the structure size filled in before the call and fails without it.
    g_osVersion.dwOSVersionInfoSize = sizeof g_osVersion;
    ::GetVersionExA(&g_osVersion);
    LoadEnvironmentSettings();
    if (ParseFirstSwitch(m_szCommandPath))
        return FALSE;
    // Must follow ParseFirstSwitch, which sets the flags. The splash, the dialogs, the command
    // line and the ordinary first windows all depend on this value.
    m_bInteractive = !(m_bNoUI || m_bSilent || m_bDownload);

    // Another instance runs: it serves by now (or 20 s went by), and takes
    // this start's request.
    if (CDdeLink::CreateStartEvent()) {
        HandOverSecondStart();
        return FALSE;
    }

    // Created suspended, so that m_bAutoDelete can be cleared before the thread runs. A running
    // thread could end first and delete its own object, leaving the pointer dangling.
    m_pDDEThread = static_cast<CDDThread*>(
        AfxBeginThread(RUNTIME_CLASS(CDDThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (m_pDDEThread == nullptr) {
        CPromptSeam::MessageBox(nullptr, "Unable to Start DDE Thread", "QMX - Error 7000", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    // Ours to delete once it has ended, so that its end can be waited for.
    m_pDDEThread->m_bAutoDelete = FALSE;
    m_pDDEThread->ResumeThread();

    char module[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameA(nullptr, module, sizeof module);
    // A result equal to the buffer size means the path was cut off; an empty path is used rather
    // than a truncated one.
    if (length == 0 || length >= sizeof module)
        module[0] = '\0';
    m_Registry.SetModulePath(module);

    // S_FALSE (OLE already initialised on this thread) also counts as success and needs its own
    // OleUninitialize, which ExitInstance makes when this flag is set.
    m_bOleInitialized = SUCCEEDED(::OleInitialize(nullptr));
    g_nShellIdListFormat = m_nShellIdListFormat = ::RegisterClipboardFormatA("Shell IDList Array");
    RegisterBarNotifyMessage();

    if (m_bInteractive)
        CheckDefaultZipTool();

    std::string folder = AppServices::ProgramFolder();
    // lstrcpynA cuts a long path to the buffer and still ends it with a null.
    lstrcpynA(g_szHelpPath, (folder + "\\QMXHELP.SWF").c_str(), sizeof g_szHelpPath);
    lstrcpynA(g_szTipsPath, (folder + "\\VEXLO.TIP").c_str(), sizeof g_szTipsPath);

    // A window class takes a system colour as its brush when the colour index is raised by one.
    g_pszGeneralWndClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                               ::LoadIconA(nullptr, IDI_APPLICATION));
    if (g_pszGeneralWndClass == nullptr || g_pszGeneralWndClass[0] == '\0')
        return FALSE;

    LoadSharedResources();
    CreateTemplates();
    RecreateViewFont(g_ZipObject.m_displayFont);

    if (g_pComputerDoc == nullptr) {
        auto* catalogue = static_cast<CComputerDoc*>(RUNTIME_CLASS(CComputerDoc)->CreateObject());
        // Until it is stored in g_pComputerDoc the catalogue belongs to this function, so a failed
        // one is deleted here; deleting null does nothing.
        if (catalogue == nullptr || !catalogue->OnNewDocument()) {
            delete catalogue;
            return FALSE;
        }
        g_pComputerDoc = catalogue;
    }

    ReadOptions();

    // The window handle is kept beside the frame pointer because ForgetDestroyedFrames later uses
    // it to tell whether the frame still exists.
    m_pControlPanel = new CFlashFrame;
    if (m_pControlPanel->Create())
        m_hControlPanelWnd = m_pControlPanel->m_hWnd;
    else
        m_pControlPanel = nullptr;   // a failed window has deleted itself

    // The frame state is set before LoadFrame, and the tool bar flag goes back to 0 right after
    // it, so the 1 holds just while the main frame is being created.
    g_FrameState = FrameStateRecord{};
    g_FrameState.toolBarVisible = 1;
    g_FrameState.statusBarVisible = 1;
    m_pMainFrame = new CMainFrame;
    if (!m_pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW)) {
        // The pointer is dropped without a delete, as with the control panel.
        m_pMainFrame = nullptr;
        return FALSE;
    }
    m_pMainWnd = m_pMainFrame;
    m_hMainFrameWnd = m_pMainFrame->m_hWnd;
    g_FrameState.toolBarVisible = 0;

    // A popup at first: it makes itself a child of the main frame.
    m_pDockingFrame = new CDockingFrame;
    if (!m_pDockingFrame->LoadFrame(IDR_DOCKEDLIST, 0, nullptr, nullptr)) {
        m_pDockingFrame = nullptr;
        return FALSE;
    }
    m_hDockingWnd = m_pDockingFrame->m_hWnd;

    // Both branches open the user's list; the splash only covers the time it takes.
    if (m_bInteractive && m_bShowCopyright)
        PlaySplashAndOpenList();
    else
        OpenListDocument();
    // Start-up pumps messages: a close that came meanwhile ends the start.
    ForgetDestroyedFrames();
    if (m_pMainFrame == nullptr)
        return FALSE;

    // Signalled after the list has been opened and the main frame is known to have survived the
    // start so far.
    CDdeLink::SignalStartEvent();

    // On a first run the value is written for later starts, but the write does not touch this
    // local copy, which still decides below whether the start-up tip appears.
    BYTE installed = FALSE;
    if (!m_Registry.ReadBool(optionInstalled, installed))
        m_Registry.WriteBool(optionInstalled, 1);

    // This step pumps messages as well, so the main frame has to be checked again after it.
    CreateAppBarAndTray();
    ForgetDestroyedFrames();
    if (m_pMainFrame == nullptr)
        return FALSE;

    // An interactive start with a command line lets that line decide what opens; otherwise the
    // saved environment is restored and its result chooses the first windows.
    BOOL refused = FALSE;
    if (m_bInteractive && !IsBlankLine(m_lpCmdLine)) {
        if (!ProcessCommandLine()) {
            refused = TRUE;
            std::string text = "Invalid Command Line -\n\n";
            text += m_lpCmdLine;
            text += "\n\nSee help topic - \"Command line operation\"         ";
            std::string caption = std::string(kProductName) + "  - Error";
            CPromptSeam::MessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
        }
    } else {
        ShowFirstWindows(RestoreEnvironment());
    }

    if (m_bInteractive && installed)
        ShowStartupTip();
    if (m_bTrayOnStart)
        ShowWindowKind(kWindowTrayIcon, 1);
    g_ScannerSettings.Load();

    // A refused line with nothing to show would leave a program no one can
    // reach: it ends in order instead.
    if (refused && CanQuit())
        m_pMainFrame->PostMessage(WM_CLOSE);
    // TRUE even after a refused line: the message loop has to run for the posted WM_CLOSE to be
    // handled.
    return TRUE;
}

// Fills the shared bitmap and cursor tables by position, so the order of the loads fixes which
// slot holds which resource.
void CVexloApp::LoadSharedResources()
{
    HINSTANCE module = AfxGetResourceHandle();
    g_hSharedBitmaps[0] = ::LoadBitmapA(module, MAKEINTRESOURCEA(136));
    LoadSysColorBitmap(g_hSharedBitmaps[1], 132, FALSE);
    LoadSysColorBitmap(g_hSharedBitmaps[2], 125, FALSE);
    LoadSysColorBitmap(g_hSharedBitmaps[3], 185, TRUE);
    LoadSysColorBitmap(g_hSharedBitmaps[4], 187, TRUE);
    LoadSysColorBitmap(g_hSharedBitmaps[5], 540, TRUE);
    LoadSysColorBitmap(g_hSharedBitmaps[6], 357, TRUE);
    // The check mark bitmap follows the system's menu check height: 15 pixels or more takes 595,
    // 14 or less takes 617.
    UINT check = ::GetSystemMetrics(SM_CYMENUCHECK) >= 15 ? 595 : 617;
    m_hCheckMark = g_hSharedBitmaps[7] = ::LoadBitmapA(module, MAKEINTRESOURCEA(check));
    // These ten cursors fill slots 0 to 9, so 103 lands in slot 9. Its four copies take slots 10
    // to 13 and the six cursors after them slots 14 to 19. Adding an id here would shift all later
    // slots and break the fixed index 9 below.
    static constexpr UINT kCursors[] = {154, 145, 146, 170, 147, 537, 142, 148, 149, 103};
    size_t slot = 0;
    for (UINT id : kCursors)
        g_hSharedCursors[slot++] = ::LoadCursorA(module, MAKEINTRESOURCEA(id));
    // 103 fills five slots.
    for (int i = 1; i < 5; ++i)
        g_hSharedCursors[slot++] = g_hSharedCursors[9];
    for (UINT id : {506u, 505u, 384u, 450u, 457u, 594u})
        g_hSharedCursors[slot++] = ::LoadCursorA(module, MAKEINTRESOURCEA(id));
}

void CVexloApp::OpenListDocument()
{
    // The list document maps this name to the user's list file.
    m_pListDoc = static_cast<CListDoc*>(m_pDockedListTemplate->OpenDocumentFile("default_qmx.lst"));
}

// Opens the list while the splash is on screen, then waits for the splash to finish. If the splash
// cannot be created, the list is opened without it.
void CVexloApp::PlaySplashAndOpenList()
{
    auto* splash = new CSplashFrame;
    if (!splash->Create()) {
        OpenListDocument();
        return;
    }
    ::SetWindowPos(splash->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    OpenListDocument();
    // The handle is saved before the wait, since the splash may be closed and its object deleted
    // during it.
    HWND splashWnd = splash->m_hWnd;
    splash->WaitForLastFrame();
    // Looks the object up by handle and compares addresses without touching splash, which may be a
    // dangling pointer by now.
    if (CWnd::FromHandlePermanent(splashWnd) == splash) {
        splash->ShowWindow(SW_HIDE);
        splash->DestroyWindow();   // the frame deletes itself
    }
}

// Without a list document there is no app bar; the tray icon is still made, with a null owner.
void CVexloApp::CreateAppBarAndTray()
{
    if (m_pListDoc != nullptr) {
        // The show command is swapped for SW_HIDE so that the app bar frame is created hidden, and
        // is put back afterwards for the windows that follow.
        int showCommand = m_nCmdShow;
        m_nCmdShow = SW_HIDE;
        auto* frame = static_cast<CAppBarFrame*>(m_pAppBarTemplate->CreateNewFrame(m_pListDoc, nullptr));
        if (frame != nullptr) {
            m_pAppBarTemplate->InitialUpdateFrame(frame, m_pListDoc, TRUE);
            m_pAppBarFrame = frame;
            m_hAppBarWnd = frame->m_hWnd;
            // Posted rather than sent, so the view fills its list from the message pump below,
            // after the frame pointer and handle are stored.
            if (CView* view = frame->GetActiveView())
                view->PostMessage(kFillListMessage);
        }
        m_nCmdShow = showCommand;
        // The result can be ignored: a quit was posted again for the message loop. The pump may
        // have destroyed the app bar, so its pointer is checked before the tray icon takes it as
        // owner.
        PumpPendingMessages();
        ForgetDestroyedFrames();
    }
    m_pTrayIcon = new CTrayIcon;
    m_pTrayIcon->Create(m_pAppBarFrame, kTrayCallback);
    if (m_pAppBarFrame != nullptr)
        m_pAppBarFrame->SetTrayIcon(m_pTrayIcon);
}

// Picks one of three starts: interactive with nothing restored shows the default set, interactive
// with a restored environment adds the window chosen by option 400, and a browser download opens
// the archive, its folder or both. A start that is neither interactive nor a download shows
// nothing.
void CVexloApp::ShowFirstWindows(BOOL restored)
{
    if (m_bInteractive && !restored) {
        m_pDockingFrame->ShowWindow(SW_SHOWNA);
        m_pDockingFrame->UpdateWindow();
        m_pMainFrame->RecalcLayout();
        ShowWindowKind(kWindowControlPanel, 1);
        ShowWindowKind(kWindowTrayIcon, 1);
    } else if (m_bInteractive) {
        // Normalised first, so that the value 4 also ends in the default case and opens nothing.
        m_nEnvironment = NormaliseEnvironmentKind(m_nEnvironment);
        switch (m_nEnvironment) {
        case kEnvironmentControlPanel:
            ShowWindowKind(kWindowControlPanel, 1);
            break;
        case kEnvironmentExplorer:
            ShowWindowKind(kWindowExplorers, 1);
            break;
        case kEnvironmentNavigator:
            ShowWindowKind(kWindowMainFrame, 1);
            break;
        default:
            break;
        }
    } else if (m_bDownload) {
        // The two download options are independent, so both windows may open.
        if (m_bBrowserOptions[1])
            OpenZipByKind(m_szCommandPath, m_nBrowserEnvironment);
        if (m_bBrowserOptions[2]) {
            std::string folder = m_szCommandPath;
            // Cuts the file name off: "C:\Down\a.zip" gives "C:\Down". A path without a backslash
            // gives an empty folder.
            size_t slash = folder.find_last_of('\\');
            folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
            OpenFolderByKind(folder.c_str());
        }
    }
}

// The dialog appears only when the preparation finds something to ask, and only OK changes the
// default tool. The shell registration runs whatever the answer.
void CVexloApp::CheckDefaultZipTool()
{
    if (PrepareDefaultZipToolQuestion(m_Registry)) {
        CDefaultZipToolDlg notice;
        if (notice.DoModal() == IDOK)
            MakeDefaultZipTool(m_Registry);
    }
    m_Registry.RegisterShell();
}

// The dialog object is built first because it carries the setting that decides whether it is
// shown.
void CVexloApp::ShowStartupTip()
{
    CTipOfTheDayDlg tip(nullptr, g_szTipsPath);
    if (tip.m_bShowOnStart)
        tip.DoModalEx();
}

// Asks through the thread's frame window and falls back to the thread's own queue when there is no
// frame or the post fails. PrepareMainFrameClose and ExitInstance both call it, so a second
// request to a thread that is already ending is normal.
void CVexloApp::StopDdeThread()
{
    if (m_pDDEThread == nullptr)
        return;
    HWND frame = m_pDDEThread->FrameWindow();
    if (frame == nullptr || !::PostMessageA(frame, WM_QUIT, 0, 0))
        m_pDDEThread->PostThreadMessage(WM_QUIT, 0, 0);
}

int CVexloApp::ExitInstance()
{
    // Windows that outlived the main frame (the app bar, Explorer windows)
    // go while the program's state is still there.
    AfxDestroyThreadWindows();
    g_ScannerSettings.Save();
    // The object is deleted only when the wait shows that the thread has ended. After a timeout it
    // is left allocated, because the thread may still be using it.
    if (m_pDDEThread != nullptr) {
        StopDdeThread();
        // OLE and the DDE strings go only after the thread is done with them.
        if (::WaitForSingleObject(m_pDDEThread->m_hThread, kDdeThreadExitWaitMs) == WAIT_OBJECT_0)
            delete m_pDDEThread;
        m_pDDEThread = nullptr;
    }
    // At the end of a Windows session OnEndSession sets m_bTrayGone, and the removal is skipped.
    if (m_pTrayIcon != nullptr && !m_bTrayGone)
        m_pTrayIcon->Hide();
    if (m_bOleInitialized)
        ::OleUninitialize();
    // Cleared so that a second call would not uninitialise OLE twice.
    m_bOleInitialized = FALSE;
    g_szHelpPath[0] = '\0';
    DeleteViewFont();
    CDdeLink::CloseStartEvent();
    CWinApp::ExitInstance();
    // The exit code is 0 whatever the base class returns.
    return 0;
}

// Returns TRUE without looking at the results of the saves, so a failed save does not hold up the
// close.
BOOL CVexloApp::SaveAllModified()
{
    WriteOptions();
    if (m_pListDoc != nullptr)
        m_pListDoc->OnSaveDocument(GetListPath());
    SaveEnvironmentFile(GetEnvironmentPath(), g_ZipObject);
    return TRUE;
}

// Call this before using a stored frame pointer whenever messages may have been handled since the
// last check.
void CVexloApp::ForgetDestroyedFrames()
{
    // Compares addresses only, so a deleted frame is never dereferenced. Once a window is gone its
    // handle maps to null, or to another object if Windows reused the handle; neither equals the
    // old pointer, and pointer and handle are cleared together.
    auto forget = [](auto*& frame, HWND& window) {
        // Only frames made here are known by their window.
        if (frame != nullptr && window != nullptr && CWnd::FromHandlePermanent(window) != frame) {
            frame = nullptr;
            window = nullptr;
        }
    };
    forget(m_pControlPanel, m_hControlPanelWnd);
    forget(m_pMainFrame, m_hMainFrameWnd);
    forget(m_pAppBarFrame, m_hAppBarWnd);
    forget(m_pDockingFrame, m_hDockingWnd);
}

// Sends keystrokes to the docking frame's key target while the main frame is enabled; a modal
// dialog usually disables it, and then keys take the normal path.
BOOL CVexloApp::PreTranslateMessage(MSG* msg)
{
    ForgetDestroyedFrames();
    if (m_pMainFrame != nullptr && m_pMainFrame->m_hWnd != nullptr && ::IsWindowEnabled(m_pMainFrame->m_hWnd) &&
        m_pDockingFrame != nullptr && m_pDockingFrame->GetKeyTarget() != nullptr &&
        (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_CHAR)) {
        CWnd* target = m_pDockingFrame->GetKeyTarget();
        // The message itself is redirected, so a key that matches no accelerator returns FALSE
        // here and is then dispatched to the target instead of the window that had the focus.
        msg->hwnd = target->m_hWnd;
        HACCEL accelerators = m_pDockingFrame->GetAccelerator();
        return accelerators != nullptr && ::TranslateAcceleratorA(m_pDockingFrame->m_hWnd, accelerators, msg);
    }
    return CWinApp::PreTranslateMessage(msg);
}

// Tells whether nothing is left that the user could reach the program by.
BOOL CVexloApp::CanQuit()
{
    ForgetDestroyedFrames();
    // A registered Explorer window blocks quitting even when hidden; the frames below count only
    // while visible.
    for (CZipExplorer* frame : m_pExplorers)
        if (frame != nullptr)
            return FALSE;
    if (IsShown(m_pControlPanel) || IsShown(m_pMainFrame) || IsShown(m_pAppBarFrame))
        return FALSE;
    // A shown tray icon keeps the program alive unless option 403 says to close anyway.
    if (!m_bCloseOnExit && m_pTrayIcon != nullptr && m_pTrayIcon->IsShown())
        return FALSE;
    return TRUE;
}

// Called for the main frame's WM_CLOSE, so m_pMainFrame is expected to be alive. FALSE leaves the
// program running with the main frame hidden, or, during start-up, unchanged.
BOOL CVexloApp::PrepareMainFrameClose()
{
    if (m_bStarting) {
        m_bCloseDeferred = TRUE;
        return FALSE;
    }
    ForgetDestroyedFrames();
    ForgetExplorerWindows();
    if (IsShown(m_pMainFrame))
        m_pMainFrame->ShowWindow(SW_HIDE);
    // A forced exit skips both steps: ExitProgram has already deleted the restart state, and
    // OnEndSession has just written one that must survive for the next log-on.
    if (!m_bExitForced) {
        // The program lives on in the control panel, the app bar or the tray.
        if (!CanQuit())
            return FALSE;
        DeleteRestartState();
    }
    m_pMainFrame->SetActiveView(nullptr);
    if (m_pControlPanel != nullptr) {
        m_pControlPanel->ShowWindow(SW_HIDE);
        m_pControlPanel->DestroyWindow();   // the frame deletes itself
    }
    // Pointer and handle are cleared as a pair, so ForgetDestroyedFrames finds nothing stale here.
    m_pControlPanel = nullptr;
    m_hControlPanelWnd = nullptr;
    // The DDE thread ends while the close saves; the end waits for it.
    StopDdeThread();
    return TRUE;
}

// The flag must be set before the close is handled, or CanQuit could refuse it while other windows
// are open. The close is posted, so the caller returns before the frame goes.
void CVexloApp::ExitProgram()
{
    m_bExitForced = TRUE;
    DeleteRestartState();
    ForgetDestroyedFrames();
    if (m_pMainFrame != nullptr)
        m_pMainFrame->PostMessage(WM_CLOSE);
}

void CVexloApp::OnEndSession(BOOL ending)
{
    // A cancelled log-off changes nothing.
    if (!ending)
        return;
    // The restart state is written while the Explorer windows are still registered; the next call
    // forgets them.
    WriteRestartState();
    ForgetExplorerWindows();
    // Makes a close that still arrives go through without asking CanQuit and without deleting the
    // restart state just written.
    m_bExitForced = TRUE;
    m_bTrayGone = TRUE;
}

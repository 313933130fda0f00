/*
 * Shows a control panel as a shaped popup window whose buttons live in a movie. The movie sends
 * text commands through WM_FSCOMMAND; RunFSCommand splits them and calls the matching member,
 * which starts a guide, opens a dialog or passes the request to theApp. Create shapes the window,
 * opens the movie and only then places it. The position is kept in g_ZipObject as an offset from a
 * reference rectangle, read on creation and written by ClosePanel. The two hooks can replace the
 * default help and web page actions, and the window object deletes itself at the end.
 */
#include "app/FlashFrame.h"

#include "app/AboutDlg.h"
#include "app/ControlPanelPlacement.h"
#include "app/PlayerWindow.h"
#include "app/SavedOffset.h"
#include "app/VexloApp.h"
#include "app/base/ProgramGlobals.h"
#include "app/base/ProgramMessages.h"
#include "engine/job/ZipObject.h"
#include "framework/ResourceHandle.h"
#include "operations/GuideMode.h"
#include "operations/TipOfTheDayDlg.h"
#include "operations/guides/GuideStepRes.h"
#include "operations/guides/KeenpackUpdateDlg.h"
#include "operations/guides/OpenZipDlg.h"
#include "operations/guides/OptionSheetHooks.h"
#include "operations/guides/Options.h"
#include "operations/guides/ScannerSettings.h"
#include "operations/guides/UnZipGuideRes.h"
#include "operations/guides/UnZipStep1Dlg.h"
#include "operations/guides/ZipStep1Dlg.h"
#include "views/ZipListFrame.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace
{
// The window's shape: corners of 30 x 30.
constexpr int kCornerSize = 30;
// The strip the window is dragged by, and the minimise and close circles
// left out of it.
constexpr RECT kCaptionStrip = {26, 24, 524, 48};
constexpr int kCaptionCornerSize = 15;
// Measured from the window's top left corner, like the strip, because OnNcHitTest subtracts the
// window's origin before testing.
constexpr RECT kCaptionCircles[] = {{476, 26, 496, 46}, {500, 26, 520, 46}};

// Guards both hooks below. It is held only while a hook is copied or swapped, never during the
// call, so a hook may itself call the setters without a deadlock.
std::mutex g_hookMutex;
CFlashFrame::OpenPageHook g_openPage;
CFlashFrame::ShowHelpHook g_showHelp;

// Runs the help hook when one is set and the application's own help otherwise.
void ShowPanelHelp(const char* topic, BOOL play)
{
    CFlashFrame::ShowHelpHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_showHelp;
    }
    if (hook)
        hook(topic, play);
    else
        theApp.ShowHelp(topic, play);
}

// Ties a command name sent by the movie to the member function that carries it out.
struct PanelCommand
{
    const char* name;   // compared exactly, case included
    void (CFlashFrame::*run)();
};

RECT WorkArea()
{
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// The rectangle the stored offset is measured from, in screen coordinates.
RECT ReferenceRect(HWND window)
{
    RECT reference = {};
    // A child is measured from its parent's client area, mapped to screen coordinates. A popup is
    // measured from its owner, but only while that is visible and not minimised, since a minimised
    // window's rectangle does not tell where it normally sits. In the remaining cases the work
    // area serves.
    if ((::GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) != 0) {
        HWND parent = ::GetParent(window);
        ::GetClientRect(parent, &reference);
        ::MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&reference), 2);
        return reference;
    }
    HWND owner = ::GetWindow(window, GW_OWNER);
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &reference);
        return reference;
    }
    return WorkArea();
}
}

IMPLEMENT_DYNCREATE(CFlashFrame, CFlashWnd)

BEGIN_MESSAGE_MAP(CFlashFrame, CFlashWnd)
    ON_WM_NCHITTEST()
    ON_WM_ERASEBKGND()
    ON_WM_ACTIVATE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_HELP, OnHelpRequest)
    ON_MESSAGE(WM_FSCOMMAND, OnFSCommand)
END_MESSAGE_MAP()

CFlashFrame::CFlashFrame() = default;

CFlashFrame::~CFlashFrame() = default;

// The swap leaves the previous hook in the parameter, so the caller gets it back and can restore
// it later. An empty hook brings back the default action.
CFlashFrame::OpenPageHook CFlashFrame::SetOpenPageHook(OpenPageHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    std::swap(g_openPage, hook);
    return hook;
}

CFlashFrame::ShowHelpHook CFlashFrame::SetShowHelpHook(ShowHelpHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    std::swap(g_showHelp, hook);
    return hook;
}

BOOL CFlashFrame::Create()
{
    if (!CreateEx(0, nullptr, "Vexlo", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr))
        return FALSE;
    ::SetWindowRgn(m_hWnd, ::CreateRoundRectRgn(0, 0, kWidth, kHeight, kCornerSize, kCornerSize), FALSE);
    m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kIconId));
    if (m_hIcon != nullptr) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    }
    // This region stays owned by the object and is deleted in OnDestroy, whereas the one given to
    // SetWindowRgn belongs to the system after the call.
    m_hCaptionRgn = ::CreateRoundRectRgn(kCaptionStrip.left, kCaptionStrip.top, kCaptionStrip.right,
                                         kCaptionStrip.bottom, kCaptionCornerSize, kCaptionCornerSize);
    // Cutting out the circles leaves those spots to the movie as ordinary client clicks. The point
    // (486, 36) lies in the first circle and gives HTCLIENT, while (100, 36) gives HTCAPTION.
    for (const RECT& circle : kCaptionCircles) {
        HRGN hole = ::CreateEllipticRgn(circle.left, circle.top, circle.right, circle.bottom);
        ::CombineRgn(m_hCaptionRgn, m_hCaptionRgn, hole, RGN_DIFF);
        ::DeleteObject(hole);
    }
    if (m_pPlayer != nullptr) {
        // Opening the movie gives the window the movie's size.
        m_pPlayer->OpenURL("RSC://CONTROLSWF");
        m_pPlayer->SetLooping(false);
        CenterWindow();
        m_pPlayer->GotoFrame(0);
        m_pPlayer->Play();
    }
    // Has to follow the opening of the movie, because centring uses the window's final size.
    PlaceWindow();
    // "/c" puts the panel where the settings say, through this window.
    HWND self = m_hWnd;
    // The lambda holds the window handle instead of this. Once the window is gone the lookup no
    // longer yields a panel, and the call does nothing.
    SetControlPanelPlacer([self](int left, int top) {
        if (auto* panel = dynamic_cast<CFlashFrame*>(CWnd::FromHandlePermanent(self)))
            panel->MoveToSavedOffset(left, top);
    });
    // Remembered so that OnDestroy removes the placer only if this window installed one.
    m_bPlacerInstalled = TRUE;
    return TRUE;
}

void CFlashFrame::PlaceWindow()
{
    const int x = g_ZipObject.m_controlPanelLeft;
    const int y = g_ZipObject.m_controlPanelTop;
    // An offset of exactly 0, 0 stands for nothing stored; one nonzero coordinate is enough to use
    // the saved place.
    if (x != 0 || y != 0) {
        MoveToSavedOffset(x, y);
        return;
    }
    // Nothing stored yet: the middle of the work area.
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    // Half of the spare room goes on each side: a window 550 wide in a work area from 0 to 1024
    // starts at (1024 - 550) / 2 = 237.
    const RECT work = WorkArea();
    ::SetWindowPos(m_hWnd, nullptr, work.left + (work.right - work.left - (window.right - window.left)) / 2,
                   work.top + (work.bottom - work.top - (window.bottom - window.top)) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The counterpart of MoveToSavedOffset. Both measure from ReferenceRect, so an offset is only
// meaningful while that rectangle is chosen in the same way.
void CFlashFrame::GetSavedOffset(int& x, int& y) const
{
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    const POINT offset = SavedOffset(window, ReferenceRect(m_hWnd));
    x = offset.x;
    y = offset.y;
}

void CFlashFrame::MoveToSavedOffset(int x, int y)
{
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    const SIZE size = {window.right - window.left, window.bottom - window.top};
    POINT at = PositionAtOffset({x, y}, size, ReferenceRect(m_hWnd), WorkArea());
    // The position is in screen coordinates, but SetWindowPos expects a child's position relative
    // to its parent's client area.
    if ((GetStyle() & WS_CHILD) != 0)
        ::ScreenToClient(::GetParent(m_hWnd), &at);
    ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CFlashFrame::OnNcHitTest(CPoint point)
{
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    // Answering HTCAPTION lets Windows drag the window by the strip, although it has no caption.
    // The point arrives in screen coordinates and is made relative to the window first.
    if (m_hCaptionRgn != nullptr && ::PtInRegion(m_hCaptionRgn, point.x - window.left, point.y - window.top))
        return HTCAPTION;
    return HTCLIENT;
}

// The movie paints the whole window.
BOOL CFlashFrame::OnEraseBkgnd(CDC*)
{
    // A nonzero result tells Windows that the background is done, so nothing is painted beneath
    // the movie first.
    return TRUE;
}

// Passes a grave accent to the base class as if it had been typed. This happens on a press in the
// caption strip and on deactivation.
void CFlashFrame::SendMovieGrave()
{
    CFlashWnd::OnChar('`', 1, 0);
}

void CFlashFrame::OnNcLButtonDown(UINT, CPoint)
{
    SendMovieGrave();
    // The default handling is what starts the drag, so it must still run after the character is
    // sent.
    Default();
}

void CFlashFrame::OnMouseMove(UINT flags, CPoint point)
{
    // An inactive panel passes no mouse moves on to the base class; OnActivate keeps the flag.
    if (m_bActive)
        CFlashWnd::OnMouseMove(flags, point);
}

void CFlashFrame::OnSize(UINT, int, int)
{
    Default();
    if (m_pPlayer != nullptr)
        m_pPlayer->DropBuffers();
}

LRESULT CFlashFrame::OnHelpRequest(WPARAM, LPARAM)
{
    ShowPanelHelp("Control Panel", TRUE);
    return TRUE;
}

void CFlashFrame::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CFlashWnd::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE) {
        m_bActive = TRUE;
        if (m_pPlayer != nullptr)
            RealizeHalftonePalette();
    } else {
        m_bActive = FALSE;
        SendMovieGrave();
    }
}

void CFlashFrame::OnDestroy()
{
    if (m_bPlacerInstalled) {
        // Withdrawn before the window disappears, so that later placement requests do not reach
        // this panel's callback.
        SetControlPanelPlacer(nullptr);
        m_bPlacerInstalled = FALSE;
    }
    if (m_hCaptionRgn != nullptr) {
        ::DeleteObject(m_hCaptionRgn);
        // Reset to null because messages can still arrive during destruction; OnNcHitTest then
        // answers HTCLIENT and does not use a deleted region.
        m_hCaptionRgn = nullptr;
    }
    CFlashWnd::OnDestroy();
}

void CFlashFrame::PostNcDestroy()
{
    CFlashWnd::PostNcDestroy();
    // The object must therefore be created with new, and nothing may touch it after this point.
    delete this;
}

LRESULT CFlashFrame::OnFSCommand(WPARAM wParam, LPARAM)
{
    // Takes ownership of the text in wParam. The sender must allocate it with new[] and must not
    // free it; it is released here even when the command is unknown.
    std::unique_ptr<char[]> argument(reinterpret_cast<char*>(wParam));
    if (argument != nullptr)
        RunFSCommand(argument.get());
    return 1;
}

// The movie's vocabulary: "GOTO:" a help topic, "COM:" one of these.
void CFlashFrame::RunFSCommand(const char* argument)
{
    static const PanelCommand kPanelCommands[] = {
        {"Zip", &CFlashFrame::RunZipGuide},
        {"Keenpack", &CFlashFrame::RunKeenpackGuide},
        {"UnZip", &CFlashFrame::RunUnZipGuide},
        {"Close", &CFlashFrame::ClosePanel},
        {"Exit", &CFlashFrame::ExitFromPanel},
        {"Favorites", &CFlashFrame::ShowFavorites},
        {"Options", &CFlashFrame::RunOptions},
        {"VirusScan", &CFlashFrame::RunVirusScan},
        {"Open", &CFlashFrame::RunOpen},
        {"ClearFavs", &CFlashFrame::ClearFavorites},
        {"BuildFavs", &CFlashFrame::BuildFavorites},
        {"Tips", &CFlashFrame::ShowTips},
        {"AboutFlash", &CFlashFrame::OpenEnginePage},
        {"AboutVexlo", &CFlashFrame::ShowAbout},
        {"Minimize", &CFlashFrame::MinimizePanel},
    };
    // The text is split at the first colon, so "COM:Zip" gives "COM" and "Zip", and later colons
    // stay in the command. Text without a colon is ignored.
    const char* colon = argument != nullptr ? std::strchr(argument, ':') : nullptr;
    if (colon == nullptr)
        return;
    const std::string prefix(argument, colon);
    const std::string command(colon + 1);
    if (prefix == "GOTO") {
        // The contents are shown where they are; a topic is jumped to and played.
        ShowPanelHelp(command.c_str(), command != "Contents");
        return;
    }
    if (prefix != "COM")
        return;
    for (const PanelCommand& entry : kPanelCommands) {
        if (command == entry.name) {
            (this->*entry.run)();
            // Leaves at once, because the command may have closed the panel. A name that is not in
            // the table has no effect.
            return;
        }
    }
}

// Makes the panel both the owner of the step and the step before it, then runs the step modally
// and returns its code for ShowAgainAfter.
INT_PTR CFlashFrame::RunGuideStep(CAppDialog& step)
{
    step.m_pOwnerWnd = this;
    step.m_pPreviousStep = this;
    return step.DoModalEx();
}

void CFlashFrame::ShowAgainAfter(INT_PTR code)
{
    // The panel comes back only when the guide was cancelled or left backwards. After any other
    // code its visibility is not changed here.
    if (code == IDCANCEL || code == STEP_BACK || code == STEP_CANCELLED)
        ShowWindow(SW_SHOWNORMAL);
}

// Writes the same two fields that PlaceWindow reads when the panel is next created.
void CFlashFrame::StorePosition()
{
    GetSavedOffset(g_ZipObject.m_controlPanelLeft, g_ZipObject.m_controlPanelTop);
}

void CFlashFrame::RunZipGuide()
{
    // The guide's settings live in global state, so they are filled in before the step is
    // constructed and run.
    CZipObject& z = g_ZipObject;
    z.m_rememberedFolders[0] = "C:\\";
    z.m_rememberedFolders[1] = z.m_defaultZipFolder;
    z.m_jobKind = CZipObject::jobAdd;
    // A new archive: no name or document of an earlier run carries over.
    z.m_archiveFileName.Empty();
    z.m_pCurrentDocument = nullptr;
    GuideMode = kGuideZip;
    CZipStep1Dlg step(this);
    ShowAgainAfter(RunGuideStep(step));
}

void CFlashFrame::RunKeenpackGuide()
{
    CZipObject& z = g_ZipObject;
    z.m_rememberedFolders[0] = "My Computer\\Vaz Evedudavi";
    z.m_jobKind = 0;
    GuideMode = kGuideKeenpack;
    CKeenpackUpdateDlg step(this);
    ShowAgainAfter(RunGuideStep(step));
}

void CFlashFrame::RunUnZipGuide()
{
    CZipObject& z = g_ZipObject;
    z.m_rememberedFolders[0] = "My Computer\\Vaz Evedudavi";
    z.m_rememberedFolders[1] = z.m_defaultUnzipFolder;
    z.m_jobKind = 0;
    // Cleared before the run so that the test afterwards reflects this run and not an earlier one.
    z.m_archiveWritten = FALSE;
    GuideMode = kGuideUnZip;
    CUnZipStep1Dlg step(IDD_UNZIP_STEP1, this);
    const INT_PTR code = RunGuideStep(step);
    // The target folder is opened only if the option is on, the flag was set during the run and a
    // folder is known.
    if (z.m_openTargetFolder && z.m_archiveWritten && !z.m_extractFolder.IsEmpty()) {
        const std::string folder = z.m_extractFolder.GetString();
        theApp.OpenFolderByKind(folder.c_str());
    }
    ShowAgainAfter(code);
}

void CFlashFrame::ClosePanel()
{
    // Stored first, while the window still stands where the user left it.
    StorePosition();
    theApp.ShowWindowKind(kWindowControlPanel, 0);
}

void CFlashFrame::ExitFromPanel()
{
    // Closing the panel first also saves its position before the program ends.
    ClosePanel();
    // The exit flag, "Open Views" and RunOnce gone, the main frame's close.
    theApp.ExitProgram();
}

void CFlashFrame::ShowFavorites()
{
    theApp.ShowWindowKind(kWindowAppBar, 1);
}

void CFlashFrame::RunOptions()
{
    COptions sheet(this, g_nOptionsPanelSet);
    sheet.m_pOwnerWnd = this;
    sheet.DoModalEx();
}

void CFlashFrame::RunVirusScan()
{
    // Without a scanner command the options are shown first, and the scan is dropped if that call
    // reports failure.
    if (g_ScannerSettings.m_szCommand[0] == '\0' && !theApp.ShowVirusOptions(this))
        return;
    theApp.ScanZipFavorites(this, FALSE);
    // Brings the panel back to the front once the scan call has returned.
    BringWindowToTop();
    SetForegroundWindow();
    ShowWindow(SW_SHOWNORMAL);
}

void CFlashFrame::RunOpen()
{
    std::string path;
    // A false result leaves the panel open and unchanged.
    if (!RunOpenZipDialog(this, path))
        return;
    theApp.OpenZipByKind(path.c_str(), theApp.m_nBrowserEnvironment);
    theApp.ShowWindowKind(kWindowControlPanel, 0);
}

void CFlashFrame::ClearFavorites()
{
    // Without a zip list frame the command does nothing.
    if (g_pZipListFrame != nullptr)
        g_pZipListFrame->OnClearZipFavorites();
}

void CFlashFrame::BuildFavorites()
{
    if (g_pZipListFrame != nullptr)
        g_pZipListFrame->OnBuildZipFavorites();
}

void CFlashFrame::ShowTips()
{
    CTipOfTheDayDlg tip(this, g_szTipsPath);
    tip.DoModal();
}

void CFlashFrame::OpenEnginePage()
{
    char address[MAX_PATH] = {};
    // LoadStringA returns 0 when the string does not exist; the command then ends without opening
    // anything.
    if (::LoadStringA(AfxGetResourceHandle(), kEnginePageString, address, sizeof address) <= 0)
        return;
    OpenPageHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        // Copied under the lock and called after its release, as in ShowPanelHelp.
        hook = g_openPage;
    }
    if (hook)
        hook(address);
    else
        CVexloApp::ShellOpen(address);
}

void CFlashFrame::ShowAbout()
{
    // The dialog lives on the stack, which works because DoModalEx is modal and returns only after
    // it has closed.
    CAboutDlg about;
    about.m_pOwnerWnd = this;
    about.DoModalEx();
}

void CFlashFrame::MinimizePanel()
{
    theApp.ShowWindowKind(kWindowControlPanel, 2);
}

/*
 * Turns CAppBar into the application's own bar, with a stored state, a drop target, a self-drawn
 * caption and a set of commands. OnCreate fills in defaults that ReadState overlays from the
 * registry, and OnDestroy writes the state back. Painting, hit testing and the mouse handlers
 * share CaptionRect; m_nPressed and m_bTracking carry a press on a caption button from button down
 * to button up. OnCmdMsg claims the bar's command ids and hands them to RunCommand, which shows or
 * hides windows through ShowKind. Static setters replace the outside effects and return what was
 * installed before, so a caller can put it back.
 */
#include "app/AppBarFrame.h"

#include "app/AppBarDropTarget.h"
#include "app/TrayIcon.h"
#include "app/VexloApp.h"
#include "app/MainFrame.h"
#include "framework/Menu.h"
#include "framework/Document.h"
#include "framework/View.h"
#include "engine/catalogue/ListDoc.h"
#include "operations/FavoritesScanDlg.h"
#include "operations/ProgressBaseDlg.h"
#include "views/CommonView.h"
#include "views/ZipListFrame.h"
#include "views/ZipListView.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace
{
constexpr UINT kTrayNotify = WM_USER + 29;

CAppBarFrame::WindowKindHandler& KindHandler()
{
    static CAppBarFrame::WindowKindHandler handler;
    return handler;
}

CAppBarFrame::EndProgramHandler& EndProgram()
{
    static CAppBarFrame::EndProgramHandler handler;
    return handler;
}

CAppBarFrame::DropRegistration& Registration()
{
    static CAppBarFrame::DropRegistration registration;
    return registration;
}

std::string& StateKey()
{
    // ReadState and WriteState both ask for this key, so SetStateKey redirects them together.
    static std::string key = CAppBarFrame::kStateKey;
    return key;
}

// The commands that show or hide a window kind: the tray icon's menu and the bar's.
struct WindowKindCommand
{
    UINT id;
    int kind;
    int mode;   // 1 show, 0 hide
};
// Some windows have one command id for the bar's menu and another for the tray's; both lead to the
// same kind and mode. RunCommand searches this table before its own switch.
constexpr WindowKindCommand kWindowKindCommands[] = {
    {CAppBarFrame::cmdOpenGuide, kWindowControlPanel, 1},    {CAppBarFrame::cmdOpenGuideTray, kWindowControlPanel, 1},
    {CAppBarFrame::cmdCloseGuide, kWindowControlPanel, 0},   {CAppBarFrame::cmdOpenNavigator, kWindowMainFrame, 1},
    {CAppBarFrame::cmdOpenNavigatorTray, kWindowMainFrame, 1}, {CAppBarFrame::cmdCloseNavigator, kWindowMainFrame, 0},
    {CAppBarFrame::cmdOpenExplorer, kWindowExplorers, 1},    {CAppBarFrame::cmdCloseExplorer, kWindowExplorers, 0},
    {CAppBarFrame::cmdShowBar, kWindowAppBar, 1},            {CAppBarFrame::cmdHideTray, kWindowTrayIcon, 0},
};

// The commands the bar runs itself (33012 and the rest beside the kinds).
constexpr UINT kOwnCommands[] = {
    CAppBarFrame::cmdCloseBar, CAppBarFrame::cmdHideFloating, CAppBarFrame::cmdAlwaysOnTop,
    CAppBarFrame::cmdAutoHide, CAppBarFrame::cmdBuildList,    CAppBarFrame::cmdNothing,
    CAppBarFrame::cmdClearList,
};

// A command handled in RunCommand's switch must also stand in kOwnCommands, or OnCmdMsg passes it
// on and the switch is not reached.
bool IsOwnCommand(UINT id)
{
    for (UINT own : kOwnCommands)
        if (own == id)
            return true;
    return false;
}

// True for an auto-hide bar of any program, since only the presence of a handle is tested.
bool ShellHasAutoHideBar(CAppBar& bar, int edge)
{
    return bar.ShellMessage(ABM_GETAUTOHIDEBAR, edge) != 0;
}
}

IMPLEMENT_DYNCREATE(CAppBarFrame, CAppBar)

BEGIN_MESSAGE_MAP(CAppBarFrame, CAppBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(kTrayNotify, OnTrayNotify)
    ON_WM_ACTIVATE()
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
    ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMaxInfo)
    ON_MESSAGE(WM_HELP, OnHelp)
    ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
    ON_MESSAGE(WM_SHOWWINDOW, OnShowWindowMessage)
    ON_MESSAGE(WM_NCPAINT, OnNcPaintMessage)
    ON_MESSAGE(WM_NCACTIVATE, OnNcActivateMessage)
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMessage)
    ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDownMessage)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMessage)
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUpMessage)
END_MESSAGE_MAP()

CAppBarFrame::CAppBarFrame()
{
    m_nAppBarFlags = kFlags;
}

CAppBarFrame::~CAppBarFrame() = default;

// The bar starts auto-hidden and the shell allows one such bar per edge, so a free edge is looked
// for: left taken and right free gives edgeRight, both taken gives edgeFloat.
int CAppBarFrame::DefaultEdge(BOOL leftTaken, BOOL rightTaken)
{
    if (!leftTaken)
        return AppBarState::edgeLeft;
    if (!rightTaken)
        return AppBarState::edgeRight;
    return AppBarState::edgeFloat;
}

// Works from the facts alone, without touching a window. The first three entries offer the
// opposite of the present state, so an open window gets its Close command. The id 0 marks a
// separator, which BuildPopupMenu relies on.
std::vector<MenuItem> CAppBarFrame::MenuItems(const MenuFacts& facts)
{
    const auto item = [](UINT id, const char* text, BOOL checked = FALSE) {
        return MenuItem{id, text, static_cast<UINT>(checked ? MF_CHECKED : MF_UNCHECKED)};
    };
    const MenuItem separator{0, "", MF_SEPARATOR};
    return {
        facts.controlPanelShown ? item(cmdCloseGuide, "Close Guide") : item(cmdOpenGuide, "Open Guide"),
        facts.explorerOpen ? item(cmdCloseExplorer, "Close Explorer") : item(cmdOpenExplorer, "Open Explorer"),
        facts.mainFrameShown ? item(cmdCloseNavigator, "Close Navigator") : item(cmdOpenNavigator, "Open Navigator"),
        separator,
        item(cmdAlwaysOnTop, "Alway on top", facts.alwaysOnTop),
        item(cmdAutoHide, "Auto Hide", facts.autoHide),
        item(cmdSingleClick, "Single click to Open", facts.singleClick),
        separator,
        item(cmdClearList, "Clear Vaz Evedudavi"),
        item(cmdBuildList, "Build Vaz Evedudavi"),
        separator,
        item(cmdCloseBar, "Close Vaz evedudavi"),
        item(cmdExit, "Exit Vexlo"),
    };
}

CAppBarFrame::WindowKindHandler CAppBarFrame::SetWindowKindHandler(WindowKindHandler handler)
{
    return std::exchange(KindHandler(), std::move(handler));
}

CAppBarFrame::EndProgramHandler CAppBarFrame::SetEndProgramHandler(EndProgramHandler handler)
{
    return std::exchange(EndProgram(), std::move(handler));
}

CAppBarFrame::DropRegistration CAppBarFrame::SetDropRegistration(DropRegistration registration)
{
    return std::exchange(Registration(), std::move(registration));
}

std::string CAppBarFrame::SetStateKey(std::string key)
{
    return std::exchange(StateKey(), std::move(key));
}

BOOL CAppBarFrame::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDHelp = resourceId;
    HINSTANCE module = AfxGetResourceHandle();
    char text[512] = {};
    // The title is the part of the resource string before its first line feed; a string that
    // cannot be loaded leaves the title empty.
    if (LoadStringA(module, resourceId, text, sizeof text) > 0)
        if (char* end = std::strchr(text, '\n'))
            *end = '\0';
    const char* className = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr);
    // A tool window without a menu; a failed creation has deleted this object.
    if (!Create(className, text, style, rectDefault, parent, nullptr, WS_EX_TOOLWINDOW, context))
        return FALSE;
    // Views are told to initialise here only when the caller passed no creation context.
    if (context == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

void CAppBarFrame::OnUpdateFrameTitle(BOOL addToTitle)
{
    CDocument* doc = GetActiveDocument();
    // Without a document, or when the title is not wanted, nullptr goes on in place of a document
    // name.
    UpdateFrameTitleForDocument(addToTitle && doc != nullptr ? static_cast<const char*>(doc->GetTitle()) : nullptr);
}

int CAppBarFrame::OnCreate(LPCREATESTRUCTA cs)
{
    if (CAppBar::OnCreate(cs) == -1)
        return -1;
    m_nAppBarFlags = kFlags;

    // The shell is asked before the bar has claimed an edge itself, so a handle found here belongs
    // to another bar.
    m_state.edge = DefaultEdge(ShellHasAutoHideBar(*this, ABE_LEFT), ShellHasAutoHideBar(*this, ABE_RIGHT));
    m_state.autoHide = 1;
    m_state.alwaysOnTop = 1;
    RECT window{};
    GetWindowRect(&window);
    // Only the width is fixed, at 225; top and bottom come from the window. A window created at
    // 100,100 without height gives an empty rectangle, which the next step makes 300 high: 100,100
    // to 325,400.
    m_state.floating = AppBarState::Rect{window.left, window.top, window.left + 225, window.bottom};
    if (m_state.floating.IsEmpty())
        m_state.floating.bottom = m_state.floating.top + 300;
    // 150 by 40 is meant for the client area, so the borders of the window's actual styles are
    // added before the sizes are stored.
    RECT docked{0, 0, 150, 40};
    ::AdjustWindowRectEx(&docked, static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)));
    const int width = docked.right - docked.left;
    const int height = docked.bottom - docked.top;
    // Indexed by edge in the order left, top, right, bottom: the vertical edges need a width and
    // the horizontal ones a height.
    m_state.dockedSize = {width, height, width, height};
    // Comes after the defaults, because the stored record is laid over them and a missing one
    // leaves them in force.
    ReadState();

    // The bar holds the one reference; the lock keeps OLE from dropping it.
    auto* target = new CAppBarDropTarget(this);
    // The target starts with a count of 0, so the bar must take its reference before the lock
    // call: an AddRef and Release pair on an unowned target would delete it.
    SetDropTarget(target);
    ::CoLockObjectExternal(target, TRUE, FALSE);
    return 0;
}

void CAppBarFrame::OnDestroy()
{
    // OLE is let go while the window handle is still valid: first the registration, then the lock
    // that OnCreate took.
    RevokeDrop();
    if (m_dropTarget)
        ::CoLockObjectExternal(m_dropTarget.Get(), FALSE, TRUE);
    CAppBar::OnDestroy();
    WriteState();
    // Ends the registration with the shell, which also frees any strip of the work area the bar
    // had reserved.
    ShellMessage(ABM_REMOVE);
}

void CAppBarFrame::ReadState()
{
    HKEY key = nullptr;
    // On a first run there is no key, and the defaults from OnCreate stay.
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, StateKey().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    // A short value overlays the defaults with what it holds.
    std::array<uint8_t, AppBarState::kSize> record = SaveState();
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(record.size());
    std::array<uint8_t, AppBarState::kSize> read{};
    // size goes in as the room in the buffer and comes back as the bytes read. A value longer than
    // the record fails with ERROR_MORE_DATA and is ignored, so the copy below stays within both
    // arrays.
    const LONG result = ::RegQueryValueExA(key, kStateValue, nullptr, &type, read.data(), &size);
    ::RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_BINARY)
        return;
    std::copy(read.begin(), read.begin() + size, record.begin());
    LoadState(record);
}

void CAppBarFrame::WriteState()
{
    HKEY key = nullptr;
    // Creates the key when it is not there yet. A failure is silent: the state of this session is
    // then not kept.
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, StateKey().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    const auto record = SaveState();
    ::RegSetValueExA(key, kStateValue, 0, REG_BINARY, record.data(), static_cast<DWORD>(record.size()));
    ::RegCloseKey(key);
}

void CAppBarFrame::Dock()
{
    m_bDocked = TRUE;
    ApplyState(m_state.edge);
}

void CAppBarFrame::RefreshList()
{
    if (CView* view = GetActiveView())
        view->Invalidate();
}

LRESULT CAppBarFrame::OnShowWindowMessage(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Default();
    // The drop target lives while the bar is shown.
    if (wParam != 0)
        RegisterDrop();
    else
        RevokeDrop();
    (void)lParam;
    return result;
}

void CAppBarFrame::RegisterDrop()
{
    // A second registration of the same window would be refused by OLE, and WM_SHOWWINDOW can
    // arrive more than once.
    if (m_bDropRegistered || !m_dropTarget)
        return;
    const auto& seam = Registration().registerTarget;
    const HRESULT result = seam ? seam(m_hWnd, m_dropTarget.Get()) : ::RegisterDragDrop(m_hWnd, m_dropTarget.Get());
    // After a failure the flag stays clear, so the next show tries again and RevokeDrop has
    // nothing to undo.
    m_bDropRegistered = result == S_OK;
}

void CAppBarFrame::RevokeDrop()
{
    if (!m_bDropRegistered)
        return;
    // Makes a second call harmless: hiding the bar revokes the target, and OnDestroy calls this
    // again.
    m_bDropRegistered = FALSE;
    const auto& seam = Registration().revokeTarget;
    if (seam)
        seam(m_hWnd);
    else
        ::RevokeDragDrop(m_hWnd);
}

// The caption strip in window coordinates, with 0,0 at the window's top left corner, frame
// included. A window 200 wide with a frame of 4 and a caption height of 18 gives 4,4 to 196,22.
// Without a caption or a window the rectangle is empty.
RECT CAppBarFrame::CaptionRect() const
{
    RECT rect{};
    if (!m_bCaptionShown || m_hWnd == nullptr)
        return rect;
    RECT window{};
    GetWindowRect(&window);
    const auto style = static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE));
    int cx = 0, cy = 0;
    // The sizing frame is tested first because a window can carry several of these styles at once,
    // as CAppBar::kStyle does with WS_THICKFRAME and WS_DLGFRAME.
    if (style & WS_THICKFRAME) {
        cx = ::GetSystemMetrics(SM_CXFRAME);
        cy = ::GetSystemMetrics(SM_CYFRAME);
    } else if (style & WS_DLGFRAME) {
        cx = ::GetSystemMetrics(SM_CXBORDER) + ::GetSystemMetrics(SM_CXDLGFRAME);
        cy = ::GetSystemMetrics(SM_CYBORDER) + ::GetSystemMetrics(SM_CYDLGFRAME);
    } else if (style & WS_BORDER) {
        cx = ::GetSystemMetrics(SM_CXBORDER);
        cy = ::GetSystemMetrics(SM_CYBORDER);
    }
    rect = RECT{cx, cy, window.right - window.left - cx, cy + m_nCaptionHeight};
    return rect;
}

void CAppBarFrame::PaintCaption(BOOL active)
{
    // A window DC reaches the area outside the client rectangle, and its origin matches the
    // coordinates of CaptionRect.
    HDC dc = ::GetWindowDC(m_hWnd);
    if (dc == nullptr)
        return;
    m_captionBar.Paint(active, dc, CaptionRect());
    ::ReleaseDC(m_hWnd, dc);
}

LRESULT CAppBarFrame::OnNcPaintMessage(WPARAM, LPARAM)
{
    // The standard frame is painted first, so that the caption ends up on top of it.
    const LRESULT result = Default();
    if (!IsIconic())
        PaintCaption(::GetActiveWindow() == m_hWnd);
    return result;
}

LRESULT CAppBarFrame::OnNcActivateMessage(WPARAM wParam, LPARAM)
{
    if (!IsIconic())
        PaintCaption(wParam != 0);
    return Default();
}

POINT CAppBarFrame::ToWindow(POINT point) const
{
    RECT window{};
    GetWindowRect(&window);
    return POINT{point.x - window.left, point.y - window.top};
}

LRESULT CAppBarFrame::OnNcHitTestMessage(WPARAM, LPARAM lParam)
{
    // These macros keep the sign, which screen coordinates need on monitors left of or above the
    // primary one.
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const int code = m_captionBar.HitTest(CaptionRect(), ToWindow(point));
    if (code != CCaptionBar::codeNone) {
        m_nHover = code;
        // The caption buttons answer HTCAPTION too. Their press then arrives as WM_NCLBUTTONDOWN,
        // where OnNcLButtonDownMessage tests the point again to tell a button from the bare
        // caption.
        return HTCAPTION;
    }
    RECT window{};
    GetWindowRect(&window);
    const bool hidden = m_state.autoHide && IsDockedEdge(m_state.edge) && !m_bShown;
    if (HiddenCaptionBandHit(hidden, point, window, m_nCaptionHeight))
        return HTNOWHERE;
    return OnNcHitTest(CPoint(point.x, point.y));
}

void CAppBarFrame::SetCloseShown(BOOL pressed)
{
    const BYTE state = m_captionBar.ButtonState(CCaptionBar::codeClose);
    const BYTE next = pressed ? (state | CCaptionBar::statePressed) : (state & ~CCaptionBar::statePressed);
    // Mouse moves call this over and over during a press; only a real change is painted.
    if (next == state)
        return;
    m_captionBar.SetButtonState(CCaptionBar::codeClose, next);
    PaintCaption(::GetActiveWindow() == m_hWnd);
}

LRESULT CAppBarFrame::OnNcLButtonDownMessage(WPARAM wParam, LPARAM lParam)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const int code = wParam == HTCAPTION ? m_captionBar.HitTest(CaptionRect(), ToWindow(point)) : 0;
    if (code == CCaptionBar::codeNone || code == CCaptionBar::codeCaption)
        return Default();   // the caption itself drags the bar
    ::SetActiveWindow(m_hWnd);
    if (code == CCaptionBar::codeMenu) {
        // The menu button needs no tracking: ShowPopupMenu returns once the menu has closed, so
        // the button is drawn pressed before the call and released after it.
        const BYTE state = m_captionBar.ButtonState(code);
        m_captionBar.SetButtonState(code, state | CCaptionBar::statePressed);
        PaintCaption(TRUE);
        ShowPopupMenu();
        m_captionBar.SetButtonState(code, state & ~CCaptionBar::statePressed);
        PaintCaption(::GetActiveWindow() == m_hWnd);
        return 0;
    }
    m_nPressed = code;
    m_bTracking = 1;
    if (code == CCaptionBar::codeClose)
        SetCloseShown(TRUE);
    // With the capture set, moves and the release come as client mouse messages even when the
    // cursor is outside the window. That is why WM_MOUSEMOVE and WM_LBUTTONUP serve a button in
    // the caption.
    SetCapture();
    return 0;
}

LRESULT CAppBarFrame::OnMouseMoveMessage(WPARAM, LPARAM lParam)
{
    if (!m_bTracking)
        return Default();
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The caption lies above the client area, where client y is negative. The point goes through
    // screen coordinates to the window coordinates that CaptionRect uses.
    ClientToScreen(&point);
    m_nHover = m_captionBar.HitTest(CaptionRect(), ToWindow(point));
    // The close button follows the cursor: it comes up when the cursor is dragged off it and goes
    // down again on return.
    if (m_nPressed == CCaptionBar::codeClose)
        SetCloseShown(m_nHover == CCaptionBar::codeClose);
    return 0;
}

LRESULT CAppBarFrame::OnLButtonUpMessage(WPARAM, LPARAM lParam)
{
    if (!m_bTracking)
        return Default();
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(&point);
    const int released = m_captionBar.HitTest(CaptionRect(), ToWindow(point));
    // Cleared before the capture is released, so messages sent by the release find no press in
    // progress.
    m_bTracking = 0;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    const int pressed = std::exchange(m_nPressed, 0);
    if (pressed == CCaptionBar::codeClose) {
        SetCloseShown(FALSE);
        // A click counts only when press and release both fall on the button. The command is
        // posted, so this handler has finished before the bar is closed.
        if (released == CCaptionBar::codeClose)
            PostMessage(WM_COMMAND, cmdCloseBar);
    }
    return 0;
}

LRESULT CAppBarFrame::OnNcCalcSize(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Default();
    if (m_bCaptionShown && lParam != 0) {
        auto* rect = reinterpret_cast<RECT*>(lParam);   // the first of NCCALCSIZE_PARAMS's rectangles too
        // Takes the caption's height off the top of the client area that Default worked out. The
        // limit avoids an inverted rectangle: top 100, height 18 and bottom 110 give a top of 110.
        rect->top = std::min(rect->top + m_nCaptionHeight, rect->bottom);
    }
    (void)wParam;
    return result;
}

LRESULT CAppBarFrame::OnGetMinMaxInfo(WPARAM, LPARAM lParam)
{
    // Default fills the structure first; the values below then replace the limits the bar cares
    // about.
    const LRESULT result = Default();
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    if (info == nullptr)
        return result;
    const AppBarMetrics metrics = Metrics();
    const int screenX = metrics.screenWidth, screenY = metrics.screenHeight;
    info->ptMaxSize = POINT{screenX, screenY};
    info->ptMaxTrackSize = POINT{screenX, screenY};
    const int edge = CurrentEdge();
    if (edge == AppBarState::edgeFloat) {
        RECT frame{0, 0, m_sizeMinFloat.cx, m_sizeMinFloat.cy};
        ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)));
        // AdjustWindowRectEx knows only the system's borders, so the self-drawn caption is added
        // to the height.
        info->ptMinTrackSize = POINT{frame.right - frame.left, frame.bottom - frame.top + m_nCaptionHeight};
    } else if (IsVerticalEdge(edge)) {
        // A docked bar may take up at most half the screen across its edge: 960 of 1920 pixels at
        // the left or right.
        info->ptMaxTrackSize.x = screenX / 2;
    } else {
        info->ptMaxTrackSize.y = screenY / 2;
    }
    return result;
}

LRESULT CAppBarFrame::OnHelp(WPARAM, LPARAM)
{
    theApp.ShowHelp("Vaz Evedudavi", TRUE);
    return TRUE;
}

LRESULT CAppBarFrame::OnMenuSelect(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // Keep the bar's timer and painting going while the menu runs.
    CProgressBaseDlg::PumpWaitingMessages();
    return result;
}

void CAppBarFrame::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CAppBar::OnActivate(state, other, minimized);
    if (state == WA_INACTIVE || minimized)
        return;
    CView* view = GetActiveView();
    // When the bar has no active view of its own, the view of its active frame gets the focus.
    if (view == nullptr)
        if (CFrameWnd* frame = GetActiveFrame(); frame != nullptr)
            view = frame->GetActiveView();
    if (view != nullptr)
        view->SetFocus();
}

LRESULT CAppBarFrame::OnTrayNotify(WPARAM wParam, LPARAM lParam)
{
    return m_pTrayIcon != nullptr ? m_pTrayIcon->OnTrayNotification(wParam, lParam) : 0;
}

CAppBarFrame::MenuFacts CAppBarFrame::CurrentMenuFacts() const
{
    MenuFacts facts;
    facts.controlPanelShown = theApp.GetWindowKindState(kWindowControlPanel, nullptr);
    facts.explorerOpen = theApp.GetWindowKindState(kWindowExplorers, nullptr);
    facts.mainFrameShown = theApp.GetWindowKindState(kWindowMainFrame, nullptr);
    facts.alwaysOnTop = m_state.alwaysOnTop != 0;
    facts.autoHide = m_state.autoHide != 0;
    // The cast away from const is needed only to ask for the active view. With another kind of
    // view, or none, singleClick keeps its initial value.
    if (auto* list = dynamic_cast<CZipListView*>(const_cast<CAppBarFrame*>(this)->GetActiveView()))
        facts.singleClick = list->m_bSingleClickOpen;
    return facts;
}

BOOL CAppBarFrame::BuildPopupMenu(CMenu& menu) const
{
    if (!menu.CreatePopupMenu())
        return FALSE;
    for (const MenuItem& item : MenuItems(CurrentMenuFacts()))
        menu.AppendMenu(item.id == 0 ? MF_SEPARATOR : (MF_STRING | item.state), item.id,
                        item.id == 0 ? nullptr : item.text.c_str());
    return TRUE;
}

void CAppBarFrame::ShowPopupMenu()
{
    CMenu menu;
    if (!BuildPopupMenu(menu))
        return;
    const RECT caption = CaptionRect();
    RECT window{};
    GetWindowRect(&window);
    // Window coordinates plus the window's origin give screen coordinates, so the menu opens at
    // the caption's lower left corner. The chosen command is sent to this frame.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, window.left + caption.left,
                        window.top + caption.bottom, this);
}

void CAppBarFrame::RebuildFavorites()
{
    // The old value is put back rather than cleared, because PromptFavoritesScan calls this with
    // the bar already suspended.
    const BYTE wasSuspended = m_bSuspend;
    m_bSuspend = 1;
    // The scan runs its own message loop: the bar stays as it is meanwhile.
    if (g_pZipListFrame != nullptr)
        g_pZipListFrame->OnBuildZipFavorites();
    m_bSuspend = wasSuspended;
}

void CAppBarFrame::ClearFavorites()
{
    // Without a docked list frame the application has no handler of its
    // own for this: the bar clears the list itself, as it builds it.
    if (g_pZipListFrame != nullptr)
        g_pZipListFrame->OnClearZipFavorites();
    else if (theApp.m_pListDoc != nullptr)
        theApp.m_pListDoc->ResetArrays();
}

// Offers to scan for favorites. Without force the question is put only when a first list view
// exists and holds no items, so a filled list is left alone.
void CAppBarFrame::PromptFavoritesScan(BOOL force)
{
    CListDoc* list = theApp.m_pListDoc;
    if (!force) {
        auto* first = list != nullptr ? dynamic_cast<CCommonView*>(list->m_pFirstListView) : nullptr;
        if (first == nullptr || first->m_nItemCount != 0)
            return;
    }
    m_bSuspend = 1;
    CFavoritesScanDlg prompt(this);
    if (prompt.DoModalEx() == IDOK) {
        // The old entries go before the scan, and only once the user has agreed; cancelling leaves
        // the list as it was.
        if (list != nullptr)
            list->ResetArrays();
        RebuildFavorites();
    }
    m_bSuspend = 0;
}

void CAppBarFrame::ShowKind(int kind, int mode)
{
    if (KindHandler())
        KindHandler()(kind, mode);
    else
        theApp.ShowWindowKind(kind, mode);
}

BOOL CAppBarFrame::RunCommand(UINT id)
{
    for (const WindowKindCommand& command : kWindowKindCommands) {
        if (command.id == id) {
            ShowKind(command.kind, command.mode);
            return TRUE;
        }
    }
    switch (id) {
    case cmdCloseBar:
        ShowKind(kWindowAppBar, 0);
        // Asked after the bar has been hidden. If the program may end, the installed handler runs,
        // or else the main frame gets its exit command by post.
        if (theApp.CanQuit()) {
            if (EndProgram())
                EndProgram()();
            else if (theApp.m_pMainFrame != nullptr)
                ::PostMessageA(theApp.m_pMainFrame->GetSafeHwnd(), WM_COMMAND, cmdMainFrameExit, 0);
        }
        return TRUE;
    case cmdHideFloating:
        // Applies only to a floating bar with auto-hide on. In other cases the command is still
        // claimed but does nothing.
        if (m_state.edge == AppBarState::edgeFloat && m_state.autoHide)
            ShowKind(kWindowAppBar, 0);
        return TRUE;
    case cmdAlwaysOnTop:
    case cmdAutoHide: {
        // The flag is flipped in a copy, which then takes the same path as a stored record, so
        // LoadState applies its checks and ApplyState informs the shell.
        AppBarState state = m_state;
        uint32_t& flag = id == cmdAlwaysOnTop ? state.alwaysOnTop : state.autoHide;
        flag = flag ? 0 : 1;
        LoadStateAndApply(EncodeAppBarState(state));
        return TRUE;
    }
    case cmdBuildList: RebuildFavorites(); return TRUE;
    case cmdClearList: ClearFavorites(); return TRUE;
    case cmdNothing: return TRUE;
    default: return FALSE;
    }
}

BOOL CAppBarFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND) {
        bool known = IsOwnCommand(nID);
        for (const WindowKindCommand& command : kWindowKindCommands)
            known = known || command.id == nID;
        if (known) {
            // A caller that passes pHandlerInfo only wants to know whether a handler exists, so
            // the command is claimed but not run.
            if (pHandlerInfo == nullptr)
                RunCommand(nID);
            return TRUE;
        }
    }
    // Ids in neither table, such as cmdSingleClick and cmdExit from the bar's own menu, and codes
    // other than CN_COMMAND take the usual route.
    return CAppBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

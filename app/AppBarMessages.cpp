// CAppBar's messages: creation, the drag (the edge proposed live, committed
// at its end), sizing and hit testing, activation, the hide timer and the
// shell's notifications.
#include "app/AppBar.h"

#include "app/DdeLink.h"
#include "framework/MessageMap.h"

// Routes window messages to the bar's state and shell helpers, which do the placing, showing and
// hiding. A drag seeds m_nStartEdge and m_nDragEdge on entry, updates the drag edge at each
// WM_MOVING, and on exit clears both and changes m_state. Showing follows mouse movement over the
// non-client area, while hiding follows the timer or a loss of activation. Shell notifications are
// compared with m_uTaskbarState, so only real changes are passed on.
BEGIN_MESSAGE_MAP(CAppBar, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_MESSAGE(WM_ENTERSIZEMOVE, OnEnterSizeMove)
    ON_MESSAGE(WM_MOVING, OnMoving)
    ON_MESSAGE(WM_EXITSIZEMOVE, OnExitSizeMove)
    ON_MESSAGE(WM_SIZING, OnSizing)
    ON_WM_NCHITTEST()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_ACTIVATE()
    ON_MESSAGE(WM_NCMOUSEMOVE, OnNcMouseMove)
    ON_REGISTERED_MESSAGE(g_nBarNotifyMessage, OnBarNotify)
END_MESSAGE_MAP()

int CAppBar::OnCreate(LPCREATESTRUCTA cs)
{
    // Returning -1 makes the window's creation fail, here before a timer or a shell registration
    // exists.
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(kStyle));
    SetTimer(kHideTimer, kHideTimerMs);
    // Registration comes before any position message, since the shell accepts those only from a
    // registered bar.
    ShellMessage(ABM_NEW);
    FollowTaskbar(ABS_AUTOHIDE | ABS_ALWAYSONTOP, m_uTaskbarState);
    return 0;
}

void CAppBar::OnDestroy()
{
    CFrameWnd::OnDestroy();
    KillTimer(kHideTimer);
    SetDropTarget(nullptr);
}

void CAppBar::OnTimer(UINT_PTR id)
{
    if (id != kHideTimer) {
        CFrameWnd::OnTimer(id);
        return;
    }
    // GetActiveWindow sees only the calling thread's windows, so the bar counts as inactive while
    // another program is in front.
    RECT window{};
    GetWindowRect(&window);
    if (TimerHides(::GetActiveWindow() == m_hWnd, m_bShown != 0, m_bSuspend != 0, MessageCursor(), window, Metrics()))
        SetShown(FALSE);
}

LRESULT CAppBar::OnEnterSizeMove(WPARAM, LPARAM)
{
    // Both edges start equal, so a pure resize, which sends no WM_MOVING, ends at the edge it
    // began on and is stored as a new size.
    m_nDragEdge = m_nStartEdge = CurrentEdge();
    return Default();
}

LRESULT CAppBar::OnMoving(WPARAM, LPARAM rect)
{
    Default();
    if (rect != 0)
        DragMoving(MessageCursor(), *reinterpret_cast<RECT*>(rect));
    return TRUE;
}

void CAppBar::DragMoving(POINT cursor, RECT& rect)
{
    const int proposed = EdgeFromCursor(cursor);
    // Only the step into floating replaces the rectangle; later moves keep the one Windows
    // supplies. The test needs the previous m_nDragEdge, so it comes before the update.
    if (m_nDragEdge != AppBarState::edgeFloat && proposed == AppBarState::edgeFloat)
        rect = FloatingRectAtCursor(m_state.floating, cursor);
    m_nDragEdge = proposed;
    DockRect(proposed, rect);
    StateChanged(TRUE, proposed);
}

LRESULT CAppBar::OnExitSizeMove(WPARAM, LPARAM)
{
    LRESULT result = Default();
    RECT window{};
    GetWindowRect(&window);
    DragEnded(window);
    return result;
}

void CAppBar::DragEnded(const RECT& window)
{
    // An end without a start (no WM_ENTERSIZEMOVE seen) keeps the edge.
    const int edge = m_nDragEdge != AppBarState::edgeUnknown ? m_nDragEdge : m_state.edge;
    const int start = m_nStartEdge != AppBarState::edgeUnknown ? m_nStartEdge : m_state.edge;
    // The edges are copied first and reset here, so the next drag cannot inherit them.
    // ApplyDragEnd still needs the old m_state.edge to recognise a resize and does not change it,
    // which is why ApplyState is given the new edge.
    m_nDragEdge = m_nStartEdge = AppBarState::edgeUnknown;
    ApplyDragEnd(m_state, start, edge, window, Metrics().fullWindowDrag);
    ApplyState(edge);
}

LRESULT CAppBar::OnSizing(WPARAM side, LPARAM rect)
{
    Default();
    if (rect != 0) {
        // Adjusting an empty rectangle yields the frame alone: -8 to 8 means 16 pixels of width
        // that are not client area.
        RECT frame{};
        ::AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
        RECT& sizing = *reinterpret_cast<RECT*>(rect);
        sizing = SnapSizing(static_cast<UINT>(side), sizing, m_sizeStep,
                            SIZE{frame.right - frame.left, frame.bottom - frame.top});
    }
    return TRUE;
}

LRESULT CAppBar::OnNcHitTest(CPoint point)
{
    const LRESULT hit = CFrameWnd::OnNcHitTest(point);
    // GetAsyncKeyState reports physical buttons, so swapped buttons must be allowed for here.
    const int button = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    RECT client{};
    GetClientRect(&client);
    ClientToScreen(&client);
    return AppBarHitTest(hit, ::GetAsyncKeyState(button) < 0, CurrentEdge(), m_sizeStep, point, client);
}

void CAppBar::OnWindowPosChanging(WINDOWPOS* pos)
{
    // While a DDE conversation runs, the client's window keeps the front.
    if (g_bDdeConversation.load() != 0 && pos != nullptr)
        pos->flags |= SWP_NOZORDER;
    CFrameWnd::OnWindowPosChanging(pos);
}

void CAppBar::OnWindowPosChanged(WINDOWPOS* pos)
{
    CFrameWnd::OnWindowPosChanged(pos);
    ShellMessage(ABM_WINDOWPOSCHANGED);
}

void CAppBar::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CFrameWnd::OnActivate(state, other, minimized);
    // Unlike the timer, this asks for hiding at once, without looking at the cursor or m_bSuspend.
    if (state == WA_INACTIVE)
        SetShown(FALSE);
    ShellMessage(ABM_ACTIVATE);
}

LRESULT CAppBar::OnNcMouseMove(WPARAM, LPARAM)
{
    if (m_bShown == 0)
        SetShown(TRUE);
    return Default();
}

LRESULT CAppBar::OnBarNotify(WPARAM code, LPARAM lParam)
{
    switch (code) {
    case ABN_STATECHANGE: {
        const UINT state = static_cast<UINT>(ShellMessage(ABM_GETSTATE));
        // The exclusive or leaves the bits that differ: 3 before and 2 now gives 1, auto-hide
        // alone. It must be worked out before m_uTaskbarState is overwritten.
        TaskbarStateChanged((m_uTaskbarState ^ state) & (ABS_AUTOHIDE | ABS_ALWAYSONTOP), state);
        m_uTaskbarState = state;
        break;
    }
    case ABN_POSCHANGED: TaskbarMoved(); break;
    case ABN_FULLSCREENAPP: FullScreenAppChanged(static_cast<BOOL>(lParam)); break;
    case ABN_WINDOWARRANGE: WindowsArranged(static_cast<BOOL>(lParam)); break;
    default: break;
    }
    return 0;
}

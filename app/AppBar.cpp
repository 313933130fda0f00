/*
 * Keeps the bar's state and its window in step with the shell. A caller loads or changes m_state,
 * and ApplyState then tells the shell about the edge, works out the rectangle through DockRect and
 * AutoHideRect, slides the window there with AnimateTo and sets its Z order. SetShown moves a
 * docked auto-hide bar in and out without touching its registration. The shell, the metrics and
 * the cursor are reached through replaceable process-wide handlers, with the system as the
 * fallback when none is installed.
 */
#include "app/AppBar.h"

#include "app/AppBarDropTarget.h"
#include "framework/PromptSeam.h"

#include <utility>

UINT g_nBarNotifyMessage = 0;

void RegisterBarNotifyMessage()
{
    if (g_nBarNotifyMessage == 0)
        g_nBarNotifyMessage = ::RegisterWindowMessageA("VexloBarNotify");
}

namespace {

CAppBar::ShellHandler& ShellSeam()
{
    static CAppBar::ShellHandler handler;
    return handler;
}

CAppBar::MetricsSource& MetricsSeam()
{
    static CAppBar::MetricsSource source;
    return source;
}

CAppBar::CursorHandler& CursorSeam()
{
    static CAppBar::CursorHandler handler;
    return handler;
}

} // namespace

IMPLEMENT_DYNAMIC(CAppBar, CFrameWnd)

CAppBar::CAppBar()
{
    // The window does not exist yet; ABM_GETSTATE asks about the taskbar, so it needs no handle of
    // the bar.
    m_uTaskbarState = static_cast<UINT>(ShellMessage(ABM_GETSTATE));
}

CAppBar::~CAppBar() = default;

CAppBar::ShellHandler CAppBar::SetShellHandler(ShellHandler handler)
{
    return std::exchange(ShellSeam(), std::move(handler));
}

CAppBar::MetricsSource CAppBar::SetMetricsSource(MetricsSource source)
{
    return std::exchange(MetricsSeam(), std::move(source));
}

AppBarMetrics CAppBar::Metrics()
{
    return MetricsSeam() ? MetricsSeam()() : AppBarMetrics::FromSystem();
}

CAppBar::CursorHandler CAppBar::SetCursorHandler(CursorHandler handler)
{
    return std::exchange(CursorSeam(), std::move(handler));
}

POINT CAppBar::MessageCursor()
{
    if (CursorSeam())
        return CursorSeam()(nullptr);
    const DWORD pos = ::GetMessagePos();
    // The casts to short keep the sign for monitors left of or above the primary one: a low word
    // of 0xFFF6 becomes -10, not 65526.
    return POINT{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
}

POINT CAppBar::CursorPos()
{
    if (CursorSeam())
        return CursorSeam()(nullptr);
    POINT point{};
    ::GetCursorPos(&point);
    return point;
}

void CAppBar::MoveCursor(POINT point)
{
    if (CursorSeam())
        CursorSeam()(&point);
    else
        ::SetCursorPos(point.x, point.y);
}

UINT_PTR CAppBar::ShellMessage(DWORD message, int edge, LPARAM lParam, RECT* rect)
{
    APPBARDATA data{};
    data.cbSize = sizeof data;
    data.hWnd = m_hWnd;
    data.uCallbackMessage = g_nBarNotifyMessage;
    data.uEdge = static_cast<UINT>(edge);
    if (rect != nullptr)
        data.rc = *rect;
    data.lParam = lParam;
    UINT_PTR result = ShellSeam() ? ShellSeam()(message, data) : ::SHAppBarMessage(message, &data);
    if (rect != nullptr)
        *rect = data.rc;
    return result;
}

void CAppBar::LoadState(std::span<const uint8_t> record)
{
    m_state = LoadAppBarState(m_state, record, Metrics().Bounds());
}

void CAppBar::LoadStateAndApply(std::span<const uint8_t> record)
{
    LoadState(record);
    if (::IsWindow(m_hWnd))
        ApplyState(m_state.edge);
}

void CAppBar::ApplyState(int edge)
{
    if (m_bSuspend)
        return;
    // The bar gives up its auto-hide registration on whichever edge holds it before claiming one
    // below, so it does not stay registered at an edge it has left.
    for (int e = AppBarState::edgeLeft; e <= AppBarState::edgeBottom; ++e) {
        if (reinterpret_cast<HWND>(ShellMessage(ABM_GETAUTOHIDEBAR, e)) == m_hWnd)
            ShellMessage(ABM_SETAUTOHIDEBAR, e, FALSE);
    }
    m_state.edge = edge;
    if (edge == AppBarState::edgeFloat) {
        // An empty rectangle gives the reserved strip back to the work area.
        RECT none{};
        ShellMessage(ABM_SETPOS, AppBarState::edgeFloat, 0, &none);
        PlaceFrame(ToRECT(m_state.floating));
    } else if (IsDockedEdge(edge)) {
        // The shell grants one auto-hide bar per edge. When it refuses, the flag is cleared and
        // the bar goes on as an ordinary one that reserves its strip.
        if (m_state.autoHide && !ShellMessage(ABM_SETAUTOHIDEBAR, edge, TRUE)) {
            m_state.autoHide = 0;
            AutoHideRefused();
        }
        RECT rect{};
        DockRect(edge, rect);
        if (m_state.autoHide) {
            // An auto-hide bar covers the work area instead of reserving it.
            RECT none{};
            ShellMessage(ABM_SETPOS, AppBarState::edgeLeft, 0, &none);
        } else {
            ShellMessage(ABM_SETPOS, edge, 0, &rect);
        }
        // Leaves rect alone unless the bar hides itself, so other bars slide to the full docked
        // rectangle.
        AutoHideRect(m_bShown, rect);
        AnimateTo(rect);
    }
    // An always-on-top bar drops to the very bottom while a full-screen application runs, so that
    // it does not cover it.
    const HWND after = !m_state.alwaysOnTop ? HWND_NOTOPMOST : m_bFullScreenApp ? HWND_BOTTOM : HWND_TOPMOST;
    ::SetWindowPos(m_hWnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShellMessage(ABM_ACTIVATE);
    StateChanged(FALSE, edge);
}

void CAppBar::DockRect(int edge, RECT& rect)
{
    if (!IsDockedEdge(edge))
        return;
    const AppBarMetrics m = Metrics();
    rect = RECT{0, 0, m.screenWidth, m.screenHeight};
    // The shell first trims the full screen by what the taskbar and other bars occupy; the cut to
    // the stored size has to come after, or the strip could lie under them.
    ShellMessage(ABM_QUERYPOS, edge, 0, &rect);
    rect = CutToDockedSize(edge, rect, m_state.dockedSize[edge]);
}

BOOL CAppBar::AutoHideRect(BOOL shown, RECT& rect)
{
    const int edge = CurrentEdge();
    if (!IsDockedEdge(edge) || !m_state.autoHide)
        return FALSE;
    const bool topBar = ShellMessage(ABM_GETAUTOHIDEBAR, AppBarState::edgeTop) != 0;
    return AutoHidePlacement(edge, true, shown != FALSE, topBar, rect, Metrics());
}

void CAppBar::SetShown(BOOL shown)
{
    // A bar that is not a docked auto-hide one counts as shown, so the 1 stands unless
    // AutoHideRect succeeds.
    m_bShown = 1;
    RECT rect{};
    GetWindowRect(&rect);
    if (AutoHideRect(shown, rect)) {
        m_bShown = shown ? 1 : 0;
        AnimateTo(rect);
    }
}

void CAppBar::PlaceFrame(const RECT& rect)
{
    ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void CAppBar::AnimateTo(const RECT& rect)
{
    auto place = [this](const RECT& r) {
        ::SetWindowPos(m_hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // No messages are pumped during the slide, so each step has to be painted here.
        UpdateWindow();
    };
    RECT from{};
    GetWindowRect(&from);
    if (IsWindowVisible() && Metrics().fullWindowDrag && !::EqualRect(&from, &rect)) {
        const DWORD start = ::GetTickCount();
        // Progress follows the clock, so slow painting gives fewer steps, not a longer slide. The
        // unsigned subtraction survives the wrap of the tick counter: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        for (DWORD elapsed = 0; elapsed < kSlideMs; elapsed = ::GetTickCount() - start)
            place(InterpolateRect(from, rect, elapsed, kSlideMs));
    }
    // The loop ends without reaching kSlideMs, so the exact target is set here.
    place(rect);
    if (!m_bShown && m_dropTarget)
        m_dropTarget->BarHidden();
}

void CAppBar::FollowTaskbar(UINT which, UINT taskbarState)
{
    bool changed = false;
    const uint32_t autoHide = (taskbarState & ABS_AUTOHIDE) ? 1 : 0;
    const uint32_t onTop = (taskbarState & ABS_ALWAYSONTOP) ? 1 : 0;
    // With which at 1 and taskbarState at 3 only auto-hide is looked at, although both bits are
    // set.
    if ((which & ABS_AUTOHIDE) && (m_nAppBarFlags & appBarFollowAutoHide) && m_state.autoHide != autoHide) {
        m_state.autoHide = autoHide;
        changed = true;
    }
    if ((which & ABS_ALWAYSONTOP) && (m_nAppBarFlags & appBarFollowOnTop) && m_state.alwaysOnTop != onTop) {
        m_state.alwaysOnTop = onTop;
        changed = true;
    }
    if (changed) {
        ApplyState(m_state.edge);
        SetShown(FALSE);
    }
}

int CAppBar::EdgeFromCursor(POINT point) const
{
    return EdgeFromPointAndKeys(m_nAppBarFlags, point, ::GetKeyState(VK_CONTROL) < 0, Metrics());
}

void CAppBar::SetDropTarget(CAppBarDropTarget* target)
{
    if (m_dropTarget)
        m_dropTarget->ForgetBar();
    m_dropTarget.Reset();
    if (target != nullptr) {
        target->AddRef();
        *m_dropTarget.Out() = target;
    }
}

void CAppBar::StateChanged(BOOL, int)
{
}

void CAppBar::AutoHideRefused()
{
    CString title;
    GetWindowText(title);
    CPromptSeam::MessageBox(m_hWnd,
                            "There is already an auto hidden window on this edge.\n"
                            "Only one auto hidden window is allowed on each edge.",
                            title, MB_ICONERROR);
}

void CAppBar::FullScreenAppChanged(BOOL fullScreen)
{
    m_bFullScreenApp = fullScreen;
    ApplyState(m_state.edge);
}

void CAppBar::TaskbarMoved()
{
    if (m_state.edge != AppBarState::edgeFloat && !m_state.autoHide)
        ApplyState(m_state.edge);
}

void CAppBar::TaskbarStateChanged(UINT changed, UINT taskbarState)
{
    FollowTaskbar(changed, taskbarState);
}

void CAppBar::WindowsArranged(BOOL)
{
}

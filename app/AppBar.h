// CAppBar: a frame window that registers with the shell as an application
// desktop toolbar. It floats as a tool window, or docks at a screen edge and
// reserves that strip of the work area, or docks auto-hidden: it then keeps
// a strip of two border widths on the screen and slides out when the cursor
// touches it (WM_NCMOUSEMOVE, or a drag over it through its drop target)
// and back when the cursor leaves it (timer 1) or it loses the activation.
//
// State: the AppBarState record (edge, auto-hide, always on top, a size per
// edge, the floating rectangle), which ApplyState puts into effect with the
// shell; while a drag runs the edge under the cursor is proposed live and
// committed at its end. The shell's notifications come as "VexloBarNotify"
// and reach the virtual operations. Every SHAppBarMessage goes through
// ShellMessage, and every system value through Metrics(), so that tests can
// stand a fake shell and a known screen behind the bar. The rules themselves
// are plain functions (AppBarRules.h).
//
// AppBar.cpp          state, shell messages, placement and the slide
// AppBarMessages.cpp  creation, the drag messages, activation, the timer and
//                     the shell's notifications
#pragma once

#include "app/AppBarRules.h"
#include "app/AppBarState.h"
#include "framework/FrameWnd.h"
#include "win32/ComRef.h"

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <span>

class CAppBarDropTarget;

// The callback message of every app-bar registration, "VexloBarNotify";
// 0 until RegisterBarNotifyMessage has run (once, at start-up).
extern UINT g_nBarNotifyMessage;
void RegisterBarNotifyMessage();

class CAppBar : public CFrameWnd
{
    DECLARE_DYNAMIC(CAppBar)
public:
    CAppBar();
    ~CAppBar() override;

    // WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_DLGFRAME | WS_THICKFRAME.
    static constexpr DWORD kStyle = 0x86440000;
    static constexpr UINT_PTR kHideTimer = 1;
    static constexpr UINT kHideTimerMs = 400;
    static constexpr DWORD kSlideMs = 400;

    // The shell behind ShellMessage: SHAppBarMessage unless a handler is
    // installed. Returns the handler it replaces.
    using ShellHandler = std::function<UINT_PTR(DWORD message, APPBARDATA& data)>;
    static ShellHandler SetShellHandler(ShellHandler handler);
    // The system values the bar reads: AppBarMetrics::FromSystem unless a
    // source is installed. Returns the source it replaces.
    using MetricsSource = std::function<AppBarMetrics()>;
    static MetricsSource SetMetricsSource(MetricsSource source);
    static AppBarMetrics Metrics();
    // The cursor as the bar reads and moves it: the system's unless a
    // handler is installed, which answers the position after moving the
    // cursor to *moveTo when that is given. Returns the handler it replaces.
    using CursorHandler = std::function<POINT(const POINT* moveTo)>;
    static CursorHandler SetCursorHandler(CursorHandler handler);
    // Where the message being handled was sent from (GetMessagePos).
    static POINT MessageCursor();
    static POINT CursorPos();
    static void MoveCursor(POINT point);

    // An APPBARDATA of this window with the callback message, edge, lParam and
    // the rectangle (or an empty one) through the shell; the rectangle comes
    // back as the shell left it.
    UINT_PTR ShellMessage(DWORD message, int edge = 0, LPARAM lParam = 0, RECT* rect = nullptr);

    // The drag edge while a drag runs, else the state's edge.
    int CurrentEdge() const { return m_nDragEdge != AppBarState::edgeUnknown ? m_nDragEdge : m_state.edge; }
    const AppBarState& State() const { return m_state; }
    // A stored record over the state (see LoadAppBarState: only its sound
    // fields are taken); LoadStateAndApply then applies it when the window exists.
    void LoadState(std::span<const uint8_t> record);
    void LoadStateAndApply(std::span<const uint8_t> record);
    std::array<uint8_t, AppBarState::kSize> SaveState() const { return EncodeAppBarState(m_state); }

    // Puts the state into effect at edge (see AppBar.cpp). Nothing while suspended.
    void ApplyState(int edge);
    // Slides a docked auto-hide bar out (TRUE) or hides it (FALSE).
    void SetShown(BOOL shown);
    // which: 1 auto-hide, 2 always on top, 3 both; a bit the flags let the
    // bar follow and that differs from the taskbar's is copied, then the
    // state is applied again and the bar hidden.
    void FollowTaskbar(UINT which, UINT taskbarState);
    // Floating for a held Ctrl key when floating is allowed, else EdgeFromPoint.
    int EdgeFromCursor(POINT point) const;
    // The docked rectangle of edge: the screen trimmed by the shell and cut to
    // the stored size; a floating edge leaves rect as it was.
    void DockRect(int edge, RECT& rect);
    // rect moved to where a docked auto-hide bar stands shown or hidden;
    // FALSE, rect unchanged, for any other bar.
    BOOL AutoHideRect(BOOL shown, RECT& rect);
    // The slide to rect (kSlideMs, with full-window dragging only), then rect.
    void AnimateTo(const RECT& rect);

    // The drop target that reveals the hidden bar; the bar holds a reference
    // and tells it when the bar has hidden again. nullptr for none.
    void SetDropTarget(CAppBarDropTarget* target);

    // The virtual operations, after CFrameWnd's.
    // After every state change (proposed TRUE while dragging).
    virtual void StateChanged(BOOL proposed, int edge);
    virtual void AutoHideRefused();
    virtual void FullScreenAppChanged(BOOL fullScreen);
    virtual void TaskbarMoved();
    virtual void TaskbarStateChanged(UINT changed, UINT taskbarState);
    virtual void WindowsArranged(BOOL beginning);

    BYTE m_bSuspend = 0;       // while set, ApplyState and the hide timer do nothing
    UINT m_uTaskbarState = 0;  // the ABM_GETSTATE bits: 1 auto-hide, 2 always on top
    AppBarState m_state;
    int m_nAppBarFlags = appBarLeftRight | appBarTopBottom | appBarFloat;
    SIZE m_sizeStep = {1, 1};  // 0 forbids resizing in that direction
    int m_nDragEdge = AppBarState::edgeUnknown;
    int m_nStartEdge = AppBarState::edgeUnknown;
    int m_bFullScreenApp = 0;  // non-zero while the shell reports a full-screen application
    int m_bShown = 0;          // 1 while a docked auto-hide bar is slid out

protected:
    DECLARE_MESSAGE_MAP()

    // The live step of a drag at cursor: the proposed edge and its rectangle.
    void DragMoving(POINT cursor, RECT& rect);
    // The end of a drag with the window at window.
    void DragEnded(const RECT& window);
    // Places the window at rect without activating it or changing the Z order.
    void PlaceFrame(const RECT& rect);

    int OnCreate(LPCREATESTRUCTA cs);
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    LRESULT OnEnterSizeMove(WPARAM, LPARAM);
    LRESULT OnMoving(WPARAM side, LPARAM rect);
    LRESULT OnExitSizeMove(WPARAM, LPARAM);
    LRESULT OnSizing(WPARAM side, LPARAM rect);
    LRESULT OnNcHitTest(CPoint point);
    void OnWindowPosChanging(WINDOWPOS* pos);
    void OnWindowPosChanged(WINDOWPOS* pos);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    LRESULT OnNcMouseMove(WPARAM, LPARAM);
    LRESULT OnBarNotify(WPARAM code, LPARAM lParam);

    ComRef<CAppBarDropTarget> m_dropTarget;
};

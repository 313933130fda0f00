// A shell behind CAppBar::ShellMessage, since Wine keeps little of the app
// bar protocol: a taskbar on a chosen edge, the rectangles the bars reserve,
// one auto-hide bar per edge, and every message recorded. It installs itself
// with a 1024 x 768 screen (work area less the taskbar) and a cursor of its
// own (the real one is shared by every program of the Wine session), and
// puts back what it replaced when it goes.
#pragma once

#include "app/AppBar.h"

#include <map>
#include <vector>

class FakeShell
{
public:
    struct Call
    {
        DWORD message;
        HWND window;
        int edge;
        RECT rect;
        LPARAM lParam;
        UINT callback;
    };
    struct Reservation
    {
        int edge;
        RECT rect;
    };

    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;
    static constexpr int kTaskbarThickness = 30;
    // Stands for the taskbar's window among the reservations.
    static inline const HWND kTaskbar = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7A5C));

    // A taskbar at taskbarEdge (-1 for none) with the ABM_GETSTATE bits state.
    explicit FakeShell(int taskbarEdge = ABE_BOTTOM, UINT state = 0);
    ~FakeShell();
    FakeShell(const FakeShell&) = delete;
    FakeShell& operator=(const FakeShell&) = delete;

    UINT_PTR Handle(DWORD message, APPBARDATA& data);

    // The metrics the bars read: full-window dragging as set here.
    AppBarMetrics Metrics() const;
    RECT TaskbarRect() const;

    // The calls of one window, without the ABM_WINDOWPOSCHANGED that every move sends.
    std::vector<Call> CallsOf(HWND window) const;
    std::vector<DWORD> MessagesOf(HWND window) const;
    void ClearCalls() { m_calls.clear(); }

    UINT m_state;
    POINT m_cursor{512, 384};
    bool m_fullWindowDrag = false;
    HWND m_autoHide[4] = {};
    std::map<HWND, Reservation> m_reserved;
    std::map<HWND, UINT> m_registered;   // window -> callback message

private:
    RECT Trim(HWND window, int edge, RECT rect) const;

    int m_taskbarEdge;
    std::vector<Call> m_calls;
    CAppBar::ShellHandler m_previousShell;
    CAppBar::MetricsSource m_previousMetrics;
    CAppBar::CursorHandler m_previousCursor;
};

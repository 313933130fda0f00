/*
 * Answers the bars' shell messages from memory, so a test can follow the docking protocol without
 * a real taskbar. Handle records each message and then works on shared state: registrations,
 * reserved strips and one auto-hide slot per edge. Position requests pass through Trim, which cuts
 * the rectangle against what other windows hold, and ABM_SETPOS stores the result for later
 * requests to meet. The constructor puts this object behind CAppBar's static hooks and the
 * destructor hands the earlier ones back.
 */
#include "FakeShell.h"

#include <algorithm>

FakeShell::FakeShell(int taskbarEdge, UINT state) : m_state(state), m_taskbarEdge(taskbarEdge)
{
    // The taskbar is held as an ordinary reservation, so Trim keeps bars off it without a special
    // case. An edge of -1 reserves nothing.
    if (taskbarEdge >= ABE_LEFT && taskbarEdge <= ABE_BOTTOM)
        m_reserved[kTaskbar] = Reservation{taskbarEdge, TaskbarRect()};
    m_previousShell = CAppBar::SetShellHandler([this](DWORD message, APPBARDATA& data) { return Handle(message, data); });
    m_previousMetrics = CAppBar::SetMetricsSource([this] { return Metrics(); });
    // A null pointer only reads the position; otherwise the cursor moves first and the new
    // position is returned.
    m_previousCursor = CAppBar::SetCursorHandler([this](const POINT* moveTo) {
        if (moveTo != nullptr)
            m_cursor = *moveTo;
        return m_cursor;
    });
}

FakeShell::~FakeShell()
{
    // The installed lambdas hold this object's address, so they must be replaced before it goes.
    CAppBar::SetShellHandler(std::move(m_previousShell));
    CAppBar::SetMetricsSource(std::move(m_previousMetrics));
    CAppBar::SetCursorHandler(std::move(m_previousCursor));
}

RECT FakeShell::TaskbarRect() const
{
    switch (m_taskbarEdge) {
    case ABE_LEFT: return RECT{0, 0, kTaskbarThickness, kScreenHeight};
    case ABE_TOP: return RECT{0, 0, kScreenWidth, kTaskbarThickness};
    case ABE_RIGHT: return RECT{kScreenWidth - kTaskbarThickness, 0, kScreenWidth, kScreenHeight};
    case ABE_BOTTOM: return RECT{0, kScreenHeight - kTaskbarThickness, kScreenWidth, kScreenHeight};
    default: return RECT{};
    }
}

AppBarMetrics FakeShell::Metrics() const
{
    AppBarMetrics m;
    m.screenWidth = kScreenWidth;
    m.screenHeight = kScreenHeight;
    // Only the taskbar shortens the work area, not the bars' reservations: at the bottom it is 0,
    // 0, 1024, 738.
    m.workArea = RECT{0, 0, kScreenWidth, kScreenHeight};
    switch (m_taskbarEdge) {
    case ABE_LEFT: m.workArea.left = kTaskbarThickness; break;
    case ABE_TOP: m.workArea.top = kTaskbarThickness; break;
    case ABE_RIGHT: m.workArea.right -= kTaskbarThickness; break;
    case ABE_BOTTOM: m.workArea.bottom -= kTaskbarThickness; break;
    default: break;
    }
    m.vScrollWidth = 16;
    m.hScrollHeight = 16;
    m.borderWidth = 1;
    m.borderHeight = 1;
    m.doubleClickWidth = 4;
    m.doubleClickHeight = 4;
    m.fullWindowDrag = m_fullWindowDrag;
    return m;
}

// Only the side facing a reservation moves, so the strip can lose thickness. With 0 to 150
// reserved at the left, a second left bar asking for 0 to 150 gets 150 to 150, and the caller must
// set the far side again.
RECT FakeShell::Trim(HWND window, int edge, RECT rc) const
{
    for (const auto& [owner, r] : m_reserved) {
        // A bar's own strip is skipped, or asking again would push it inwards from where it
        // already is.
        if (owner == window)
            continue;
        // Bars at the same edge stack inwards; a bar across the edge's
        // direction shortens the strip.
        switch (r.edge) {
        case ABE_LEFT:
            if (edge != ABE_RIGHT)
                rc.left = std::max(rc.left, r.rect.right);
            break;
        case ABE_RIGHT:
            if (edge != ABE_LEFT)
                rc.right = std::min(rc.right, r.rect.left);
            break;
        case ABE_TOP:
            if (edge != ABE_BOTTOM)
                rc.top = std::max(rc.top, r.rect.bottom);
            break;
        case ABE_BOTTOM:
            if (edge != ABE_TOP)
                rc.bottom = std::min(rc.bottom, r.rect.top);
            break;
        default: break;
        }
    }
    return rc;
}

UINT_PTR FakeShell::Handle(DWORD message, APPBARDATA& d)
{
    const int edge = static_cast<int>(d.uEdge);
    // Recorded before the switch, so the call keeps the rectangle as asked, not as trimmed.
    m_calls.push_back(Call{message, d.hWnd, edge, d.rc, d.lParam, d.uCallbackMessage});
    switch (message) {
    case ABM_NEW:
        // A second registration is refused and the first callback message stays.
        if (m_registered.count(d.hWnd) != 0)
            return FALSE;
        m_registered[d.hWnd] = d.uCallbackMessage;
        return TRUE;
    case ABM_REMOVE:
        m_registered.erase(d.hWnd);
        m_reserved.erase(d.hWnd);
        for (HWND& bar : m_autoHide) {
            if (bar == d.hWnd)
                bar = nullptr;
        }
        return TRUE;
    case ABM_QUERYPOS:
        d.rc = Trim(d.hWnd, edge, d.rc);
        return TRUE;
    case ABM_SETPOS:
        // An empty rectangle or an edge outside the four gives up the window's reservation.
        if (edge < ABE_LEFT || edge > ABE_BOTTOM || ::IsRectEmpty(&d.rc)) {
            m_reserved.erase(d.hWnd);
        } else {
            d.rc = Trim(d.hWnd, edge, d.rc);
            m_reserved[d.hWnd] = Reservation{edge, d.rc};
        }
        return TRUE;
    case ABM_GETSTATE:
        return m_state;
    case ABM_GETAUTOHIDEBAR:
        return edge >= ABE_LEFT && edge <= ABE_BOTTOM ? reinterpret_cast<UINT_PTR>(m_autoHide[edge]) : 0;
    case ABM_SETAUTOHIDEBAR:
        if (edge < ABE_LEFT || edge > ABE_BOTTOM)
            return FALSE;
        if (d.lParam) {
            // A slot held by another window is refused, while its holder may claim it again.
            // Releasing a slot held by another leaves it alone and still returns TRUE.
            if (m_autoHide[edge] != nullptr && m_autoHide[edge] != d.hWnd)
                return FALSE;
            m_autoHide[edge] = d.hWnd;
        } else if (m_autoHide[edge] == d.hWnd) {
            m_autoHide[edge] = nullptr;
        }
        return TRUE;
    default:
        return TRUE;
    }
}

std::vector<FakeShell::Call> FakeShell::CallsOf(HWND window) const
{
    std::vector<Call> calls;
    for (const Call& call : m_calls) {
        if (call.window == window && call.message != ABM_WINDOWPOSCHANGED)
            calls.push_back(call);
    }
    return calls;
}

std::vector<DWORD> FakeShell::MessagesOf(HWND window) const
{
    std::vector<DWORD> messages;
    for (const Call& call : CallsOf(window))
        messages.push_back(call.message);
    return messages;
}

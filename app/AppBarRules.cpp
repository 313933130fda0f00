/*
 * Computes edges, rectangles, hit codes and state changes from the values passed in; only
 * FromSystem and the EdgeFromPoint overload that calls it read the system. A drag uses
 * EdgeFromPoint to choose an edge and ApplyDragEnd to record the outcome. AutoHidePlacement and
 * RevealedArea both rely on the primary screen starting at 0,0. Functions that can decline return
 * false and leave their output rectangle untouched, so callers must test the result first.
 */
#include "app/AppBarRules.h"

#include <cstdlib>

AppBarMetrics AppBarMetrics::FromSystem()
{
    AppBarMetrics m;
    m.screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    m.screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // If the query fails, the whole screen serves as the work area, so the rules never see an
    // empty one.
    if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &m.workArea, 0))
        m.workArea = RECT{0, 0, m.screenWidth, m.screenHeight};
    m.vScrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    m.hScrollHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    m.borderWidth = ::GetSystemMetrics(SM_CXBORDER);
    m.borderHeight = ::GetSystemMetrics(SM_CYBORDER);
    m.doubleClickWidth = ::GetSystemMetrics(SM_CXDOUBLECLK);
    m.doubleClickHeight = ::GetSystemMetrics(SM_CYDOUBLECLK);
    BOOL full = FALSE;
    m.fullWindowDrag = ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &full, 0) && full;
    return m;
}

AppBarBounds AppBarMetrics::Bounds() const
{
    return AppBarBounds{screenWidth, screenHeight, FromRECT(workArea)};
}

RECT ToRECT(const AppBarState::Rect& rect)
{
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

AppBarState::Rect FromRECT(const RECT& rect)
{
    return AppBarState::Rect{rect.left, rect.top, rect.right, rect.bottom};
}

int EdgeFromPoint(int flags, POINT point, const AppBarMetrics& m)
{
    const bool leftRight = (flags & appBarLeftRight) != 0;
    const bool topBottom = (flags & appBarTopBottom) != 0;
    if (flags & appBarFloat) {
        RECT inner = m.workArea;
        ::InflateRect(&inner, -m.vScrollWidth, -m.hScrollHeight);
        if (::PtInRect(&inner, point))
            return AppBarState::edgeFloat;
    }
    // With neither pair allowed the answer is floating, even when appBarFloat is clear.
    if (!leftRight && !topBottom)
        return AppBarState::edgeFloat;
    const long long dx = point.x - m.screenWidth / 2;
    const long long dy = point.y - m.screenHeight / 2;
    // Cross-multiplying compares dx/width with dy/height without division, in 64 bits. On 1920 by
    // 1080, point (100, 300) has dx -860 and dy -240; 928800 exceeds 460800, so the left edge
    // wins. A tie goes to left or right, and a dx of 0 counts as right.
    if ((leftRight && m.screenHeight * std::llabs(dx) >= m.screenWidth * std::llabs(dy)) || !topBottom)
        return dx < 0 ? AppBarState::edgeLeft : AppBarState::edgeRight;
    return dy < 0 ? AppBarState::edgeTop : AppBarState::edgeBottom;
}

int EdgeFromPoint(int flags, POINT point)
{
    return EdgeFromPoint(flags, point, AppBarMetrics::FromSystem());
}

int EdgeFromPointAndKeys(int flags, POINT point, bool ctrlDown, const AppBarMetrics& metrics)
{
    if (ctrlDown && (flags & appBarFloat))
        return AppBarState::edgeFloat;
    return EdgeFromPoint(flags, point, metrics);
}

RECT CutToDockedSize(int edge, RECT rect, int size)
{
    // The side on the screen's edge stays put and the inner side moves: at the right edge, a right
    // of 1920 and a size of 200 give a left of 1720.
    switch (edge) {
    case AppBarState::edgeLeft: rect.right = rect.left + size; break;
    case AppBarState::edgeTop: rect.bottom = rect.top + size; break;
    case AppBarState::edgeRight: rect.left = rect.right - size; break;
    case AppBarState::edgeBottom: rect.top = rect.bottom - size; break;
    default: break;
    }
    return rect;
}

bool AutoHidePlacement(int edge, bool autoHide, bool shown, bool topAutoHideBar, RECT& rect, const AppBarMetrics& m)
{
    if (!IsDockedEdge(edge) || !autoHide)
        return false;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    int x = 0;
    int y = topAutoHideBar ? 0 : rect.top;
    // A shown bar at the left or top needs no case, as x is already 0 and y already set.
    if (shown) {
        if (edge == AppBarState::edgeRight)
            x = m.screenWidth - width;
        else if (edge == AppBarState::edgeBottom)
            y = m.screenHeight - height;
    } else {
        // With a border of 1, a 200-pixel bar hides at x -198 on the left, or at x 1918 on the
        // right of a 1920 screen, leaving 2 pixels to catch the mouse.
        const int stripX = 2 * m.borderWidth;
        const int stripY = 2 * m.borderHeight;
        switch (edge) {
        case AppBarState::edgeLeft: x = stripX - width; break;
        case AppBarState::edgeTop: y = stripY - height; break;
        case AppBarState::edgeRight: x = m.screenWidth - stripX; break;
        default: y = m.screenHeight - stripY; break;
        }
    }
    rect = RECT{x, y, x + width, y + height};
    return true;
}

RECT FloatingRectAtCursor(const AppBarState::Rect& floating, POINT cursor)
{
    const int width = floating.Width();
    const int left = cursor.x - width / 2;
    return RECT{left, cursor.y, left + width, cursor.y + floating.Height()};
}

namespace {

// The window extent whose client part is the nearest multiple of step.
int Snapped(int extent, int step, int frame)
{
    // Adding half a step before the integer division rounds to nearest: extent 215, frame 16 and
    // step 20 give client 199, then 200, so 216. The step must not be 0; SnapSizing checks that
    // before calling.
    const int client = extent - frame;
    return (step / 2 + client) / step * step + frame;
}

} // namespace

RECT SnapSizing(UINT side, RECT rect, SIZE step, SIZE frame)
{
    const bool left = side == WMSZ_LEFT || side == WMSZ_TOPLEFT || side == WMSZ_BOTTOMLEFT;
    const bool right = side == WMSZ_RIGHT || side == WMSZ_TOPRIGHT || side == WMSZ_BOTTOMRIGHT;
    const bool top = side == WMSZ_TOP || side == WMSZ_TOPLEFT || side == WMSZ_TOPRIGHT;
    const bool bottom = side == WMSZ_BOTTOM || side == WMSZ_BOTTOMLEFT || side == WMSZ_BOTTOMRIGHT;
    if (step.cx != 0) {
        const int width = Snapped(rect.right - rect.left, step.cx, frame.cx);
        // The side opposite the dragged one stays fixed. A purely vertical drag matches neither
        // test and keeps its width.
        if (left)
            rect.left = rect.right - width;
        else if (right)
            rect.right = rect.left + width;
    }
    if (step.cy != 0) {
        const int height = Snapped(rect.bottom - rect.top, step.cy, frame.cy);
        if (top)
            rect.top = rect.bottom - height;
        else if (bottom)
            rect.bottom = rect.top + height;
    }
    return rect;
}

LRESULT AppBarHitTest(LRESULT hit, bool primaryButtonDown, int edge, SIZE step, POINT point, const RECT& client)
{
    // Answering HTCAPTION lets Windows run its own move loop. That code lies outside the sizing
    // range tested next, so it is returned as it is.
    if (hit == HTCLIENT && primaryButtonDown)
        hit = HTCAPTION;
    if (!IsDockedEdge(edge) || hit < HTLEFT || hit > HTBOTTOMRIGHT)
        return hit;
    if ((IsVerticalEdge(edge) ? step.cx : step.cy) == 0)
        return HTBORDER;
    // Corner hits are judged by one coordinate too, so a docked bar cannot be resized in both
    // directions at once.
    switch (edge) {
    case AppBarState::edgeLeft: return point.x >= client.right ? HTRIGHT : HTBORDER;
    case AppBarState::edgeTop: return point.y >= client.bottom ? HTBOTTOM : HTBORDER;
    case AppBarState::edgeRight: return point.x < client.left ? HTLEFT : HTBORDER;
    default: return point.y < client.top ? HTTOP : HTBORDER;
    }
}

bool HiddenCaptionBandHit(bool hidden, POINT point, const RECT& window, int captionHeight)
{
    // Only the lower limit is tested: with the top at 0 and a caption of 20, every y up to and
    // including 60 counts, whatever x is.
    return hidden && point.y <= window.top + 3 * captionHeight;
}

bool TimerHides(bool active, bool shown, bool suspended, POINT cursor, const RECT& window, const AppBarMetrics& m)
{
    if (active || !shown || suspended)
        return false;
    RECT around = window;
    ::InflateRect(&around, 2 * m.doubleClickWidth, 2 * m.doubleClickHeight);
    return !::PtInRect(&around, cursor);
}

void ApplyDragEnd(AppBarState& state, int startEdge, int finalEdge, const RECT& window, bool fullWindowDrag)
{
    // Needs state.edge as it was before the drag. The docked test also keeps other edge values
    // from being used as an index into dockedSize.
    if (finalEdge == state.edge && IsDockedEdge(finalEdge))
        state.dockedSize[finalEdge] = IsVerticalEdge(finalEdge) ? window.right - window.left : window.bottom - window.top;
    const bool startedDocked = IsDockedEdge(startEdge);
    if (finalEdge == AppBarState::edgeFloat) {
        RECT end = window;
        // With outline dragging the window still has its docked size, so only its corner is used.
        if (!fullWindowDrag && startedDocked)
            end = RECT{window.left, window.top, window.left + state.floating.Width(), window.top + state.floating.Height()};
        state.floating = FromRECT(end);
        if (startedDocked)
            state.autoHide = 0;
    } else if (IsDockedEdge(finalEdge) && startEdge == AppBarState::edgeFloat) {
        // A drag from one docked edge to another reaches neither branch and leaves autoHide alone.
        state.autoHide = 1;
    }
}

RECT InterpolateRect(const RECT& from, const RECT& to, DWORD elapsed, DWORD duration)
{
    // Returns the exact target at the end and also avoids dividing by a zero duration.
    if (duration == 0 || elapsed >= duration)
        return to;
    auto step = [&](LONG a, LONG b) {
        return static_cast<LONG>(a + (static_cast<long long>(b) - a) * static_cast<long long>(elapsed) /
                                         static_cast<long long>(duration));
    };
    return RECT{step(from.left, to.left), step(from.top, to.top), step(from.right, to.right),
                step(from.bottom, to.bottom)};
}

bool RevealedArea(const AppBarState& state, const AppBarMetrics& m, RECT& area)
{
    if (!IsDockedEdge(state.edge) || state.autoHide == 0)
        return false;
    // The index is valid only because floating and unknown edges have already returned.
    const int size = state.dockedSize[state.edge];
    switch (state.edge) {
    case AppBarState::edgeLeft: area = RECT{0, 0, size, m.screenHeight}; break;
    case AppBarState::edgeTop: area = RECT{0, 0, m.screenWidth, size}; break;
    case AppBarState::edgeRight: area = RECT{m.screenWidth - size, 0, m.screenWidth, m.screenHeight}; break;
    default: area = RECT{0, m.screenHeight - size, m.screenWidth, m.screenHeight}; break;
    }
    return true;
}

POINT CursorAwayFromArea(int edge, const RECT& area, POINT cursor)
{
    // Only a cursor nearer than the clearance moves, and only along one axis: with the strip's
    // right at 200, x 150 becomes 240 while x 300 stays.
    switch (edge) {
    case AppBarState::edgeLeft:
        if (cursor.x < area.right + kCursorClearance)
            cursor.x = area.right + kCursorClearance;
        break;
    case AppBarState::edgeTop:
        if (cursor.y < area.bottom + kCursorClearance)
            cursor.y = area.bottom + kCursorClearance;
        break;
    case AppBarState::edgeRight:
        if (cursor.x > area.left - kCursorClearance)
            cursor.x = area.left - kCursorClearance;
        break;
    case AppBarState::edgeBottom:
        if (cursor.y > area.top - kCursorClearance)
            cursor.y = area.top - kCursorClearance;
        break;
    default: break;
    }
    return cursor;
}

int FixBarListColumns(BarListColumns& c)
{
    if (c.name < kBarListMinColumn)
        c.name = kBarListMinColumn;
    // With a lead of 29, a second column of 5 totals 35 and becomes 40, but one of 10 totals 40
    // and stays 10. Lead 29, name 30 and second 5 thus return 29 + 40 + 40 + 1 = 110.
    if (c.second + c.lead + 1 < kBarListMinColumn)
        c.second = kBarListMinColumn;
    return c.lead + c.name + c.second + 1;
}

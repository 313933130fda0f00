/*
 * Shares out the room in a frame, a splitter and a status bar. TakeBarRect shrinks the rectangle
 * it is given, so bars must be laid out one after another, and earlier ones get the corners.
 */
#include "framework/BarLayout.h"

#include <algorithm>

RECT TakeBarRect(RECT& remaining, SIZE size, DWORD align)
{
    RECT bar = remaining;
    // A bar gets no more than is left: one 30 high gets 20 when only 20 remain.
    int width = std::min<int>(size.cx, std::max<int>(0, remaining.right - remaining.left));
    int height = std::min<int>(size.cy, std::max<int>(0, remaining.bottom - remaining.top));
    // If several alignment bits are set, the first one tested here decides.
    if (align & CBRS_ALIGN_TOP) {
        bar.bottom = bar.top + height;
        remaining.top += height;
    } else if (align & CBRS_ALIGN_BOTTOM) {
        bar.top = bar.bottom - height;
        remaining.bottom -= height;
    } else if (align & CBRS_ALIGN_LEFT) {
        bar.right = bar.left + width;
        remaining.left += width;
    } else if (align & CBRS_ALIGN_RIGHT) {
        bar.left = bar.right - width;
        remaining.right -= width;
    } else {
        bar.right = bar.left;
        bar.bottom = bar.top;
    }
    return bar;
}

RECT TakeBarRect(AFX_SIZEPARENTPARAMS& layout, SIZE size, DWORD align)
{
    RECT bar = TakeBarRect(layout.rect, size, align);
    if (align & CBRS_ORIENT_HORZ)
        layout.sizeTotal.cy += bar.bottom - bar.top;
    else if (align & CBRS_ORIENT_VERT)
        layout.sizeTotal.cx += bar.right - bar.left;
    return bar;
}

void RepositionWindow(AFX_SIZEPARENTPARAMS& layout, HWND window, const RECT& rect)
{
    if (layout.hDWP == nullptr)
        return;
    HWND parent = ::GetParent(window);
    // The window's place comes in screen coordinates, while rect is relative to the parent, so it
    // is mapped before the comparison.
    RECT now;
    ::GetWindowRect(window, &now);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&now), 2);
    if (::EqualRect(&now, &rect))
        return;
    const UINT flags = SWP_NOACTIVATE | SWP_NOZORDER;
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // DeferWindowPos may return a different handle, so the result must replace the old one.
    layout.hDWP = ::DeferWindowPos(layout.hDWP, window, nullptr, rect.left, rect.top, width, height, flags);
}

void LayoutSplitterPanes(SplitterPaneInfo* panes, int count, int total, int gap)
{
    int left = std::max(0, total);
    for (int i = 0; i < count; ++i) {
        SplitterPaneInfo& pane = panes[i];
        if (i == count - 1) {
            pane.nCurSize = left;
            break;
        }
        // With total 300, gap 5 and ideals of 100 and 250 before the last pane, the sizes are 100,
        // 195 and 0. A pane of size 0 still uses up a gap.
        int size = pane.nIdealSize < pane.nMinSize ? 0 : std::min(pane.nIdealSize, left);
        pane.nCurSize = std::max(0, size);
        left = std::max(0, left - pane.nCurSize - gap);
    }
}

void LayoutStatusPanes(const int* widths, int count, int stretchIndex, int total, int gap, int* rightEdges)
{
    int used = 0;
    for (int i = 0; i < count; ++i)
        used += widths[i] + (i > 0 ? gap : 0);
    // Widths 50, 60 and 40 with gap 2 use 154. In a total of 200 with pane 1 stretching, 46 are
    // spare and the right edges are 50, 158 and 200.
    int extra = std::max(0, total - used);
    int x = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            x += gap;
        x += widths[i] + (i == stretchIndex ? extra : 0);
        rightEdges[i] = x;
    }
}

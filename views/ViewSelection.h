// The selection logic of the common view base, over item positions only:
// which ranges a range extension marks and unmarks, and where a navigation
// key moves the focus and how the view scrolls for it. CCommonView turns
// the plans into MarkRange calls, repaints and WM_VSCROLL requests.
#pragma once

#include <windows.h>

#include <vector>

// One step of a range extension: mark from ... to (positions, from <= to)
// with the current mark direction (mark true) or unmark them (mark false).
struct MarkStep
{
    int from;
    int to;
    bool mark;
    bool operator==(const MarkStep&) const = default;
};

struct ExtendPlan
{
    std::vector<MarkStep> steps;
    bool repaintNewFocusRow = false;   // the range shrank onto the new focus
};

// Keeps the selected range equal to anchor ... focus when the focus moves
// from oldFocus to newFocus (positions). A missing anchor (-1) is taken to
// be the old focus; with both missing only the new focus is marked.
ExtendPlan PlanExtendSelection(int anchor, int oldFocus, int newFocus);

// The keys that move the focus.
enum class NavKey
{
    up,
    down,
    pageUp,
    pageDown,
    home,
    end,
};

struct NavigationPlan
{
    bool moves = false;        // false: the key does nothing at this position
    int target = 0;            // the new focus position, within 0 ... itemCount - 1
    UINT scrollCode = 0;       // SB_ code of the scroll that brings the target into view
    int thumb = 0;             // the thumb position for SB_THUMBPOSITION
    bool scroll = false;       // the target lies outside the rows on screen
};

// cur: the focus position; first, last: the positions on screen; page: the
// rows of a page.
NavigationPlan PlanNavigation(NavKey key, int cur, int first, int last, int repeat, int itemCount, int page);
// The navigation key of a virtual key; false for any other.
bool NavKeyFromVirtualKey(UINT vk, NavKey& key);

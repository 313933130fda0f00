/*
 * Computes selection and focus changes as plans over positions, without touching a view. A range
 * extension becomes mark and unmark steps that must be applied in order; a navigation key becomes
 * a target and, if needed, a scroll request. The functions share no state.
 */
#include "views/ViewSelection.h"

#include <algorithm>

ExtendPlan PlanExtendSelection(int a, int o, int n)
{
    ExtendPlan plan;
    if (a < 0 && o < 0) {
        plan.steps.push_back({n, n, true});
        return plan;
    }
    if (a < 0)
        a = o;
    if (o < 0)
        o = a;
    if (n == o)
        return plan;
    if (o > a) {
        if (n > o) {
            plan.steps.push_back({o, n, true});
        } else if (n < a) {
            // The order matters, as both steps contain the anchor. With anchor 5, old focus 8 and
            // new focus 3, rows 5 to 8 are unmarked, then 3 to 5 marked, which leaves the anchor
            // selected.
            plan.steps.push_back({a, o, false});
            plan.steps.push_back({n, a, true});
        } else {
            // With anchor 2, focus 6 moving to 4 unmarks 5 and 6; row 4 stays marked and only
            // needs a repaint.
            plan.steps.push_back({n + 1, o, false});
            plan.repaintNewFocusRow = true;
        }
    } else {
        if (n < o) {
            plan.steps.push_back({n, o, true});
        } else if (n > a) {
            plan.steps.push_back({o, a, false});
            plan.steps.push_back({a, n, true});
        } else {
            plan.steps.push_back({o, n - 1, false});
            plan.repaintNewFocusRow = true;
        }
    }
    return plan;
}

NavigationPlan PlanNavigation(NavKey key, int cur, int first, int last, int repeat, int itemCount, int page)
{
    NavigationPlan plan;
    bool atStart = cur == 0;
    bool atEnd = cur == itemCount;
    int target = cur;
    switch (key) {
    case NavKey::up:
        if (atStart)
            return plan;
        target = cur - repeat;
        plan.scrollCode = SB_LINEUP;
        break;
    case NavKey::down:
        if (atEnd)
            return plan;
        target = cur + repeat;
        plan.scrollCode = SB_LINEDOWN;
        break;
    case NavKey::pageUp:
        if (atStart)
            return plan;
        target = cur - page;
        plan.scrollCode = SB_PAGEUP;
        break;
    case NavKey::pageDown:
        if (atEnd)
            return plan;
        target = cur + page;
        plan.scrollCode = SB_PAGEDOWN;
        break;
    case NavKey::home:
        if (atStart)
            return plan;
        target = 0;
        plan.scrollCode = SB_THUMBPOSITION;
        plan.thumb = 0;
        break;
    case NavKey::end:
        if (atEnd)
            return plan;
        target = itemCount;
        plan.scrollCode = SB_THUMBPOSITION;
        plan.thumb = itemCount;
        break;
    }
    plan.moves = true;
    // The end key's target is itemCount, so 10 items give position 9. An empty list gives 0.
    plan.target = std::clamp(target, 0, std::max(itemCount - 1, 0));
    plan.scroll = plan.target < first || plan.target > last;
    return plan;
}

bool NavKeyFromVirtualKey(UINT vk, NavKey& key)
{
    switch (vk) {
    case VK_UP: key = NavKey::up; return true;
    case VK_DOWN: key = NavKey::down; return true;
    case VK_PRIOR: key = NavKey::pageUp; return true;
    case VK_NEXT: key = NavKey::pageDown; return true;
    case VK_HOME: key = NavKey::home; return true;
    case VK_END: key = NavKey::end; return true;
    default: return false;
    }
}

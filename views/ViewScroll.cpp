/*
 * Turns scroll requests into clamped deltas and plans the sweep's auto-scroll. Both scroll
 * directions share one switch and differ only in page size. Nothing here touches a window or keeps
 * state.
 */
#include "views/ViewScroll.h"

#include <algorithm>

namespace
{
int Clamp(int delta, const ScrollPosition& state)
{
    int target = std::clamp(state.pos + delta, 0, std::max(state.max, 0));
    return target - state.pos;
}

int Delta(UINT code, int thumb, const ScrollPosition& state, int page)
{
    switch (code) {
    case SB_LINEUP: return state.pos > 0 ? Clamp(-1, state) : 0;
    case SB_LINEDOWN: return state.pos < state.max ? Clamp(1, state) : 0;
    case SB_PAGEUP: return state.pos > 0 ? Clamp(-page, state) : 0;
    case SB_PAGEDOWN: return state.pos < state.max ? Clamp(page, state) : 0;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return Clamp(thumb - state.pos, state);
    case SB_TOP: return Clamp(-state.pos, state);
    case SB_BOTTOM: return Clamp(state.max - state.pos, state);
    default: return 0;
    }
}
}

int VerticalScrollDelta(UINT code, int thumb, const ScrollPosition& state)
{
    return Delta(code, thumb, state, state.page);
}

int HorizontalScrollDelta(UINT code, int thumb, const ScrollPosition& state)
{
    return Delta(code, thumb, state, std::max(state.page - 2, 1));
}

int ThumbFromMessage(UINT word, bool haveTrack, int trackPos)
{
    // At row 70,000 the message carries 4,464; the low words agree, so the full 70,000 is
    // returned.
    if (haveTrack && (static_cast<UINT>(trackPos) & 0xFFFF) == (word & 0xFFFF))
        return trackPos;
    return static_cast<int>(word & 0xFFFF);
}

AutoScrollStep PlanAutoScroll(int runningTimer, int y, const RECT& client)
{
    AutoScrollStep step;
    if (y <= client.top)
        step.timer = 1;
    else if (y >= client.bottom)
        step.timer = 2;
    if (step.timer != runningTimer) {
        // Changing from timer 1 to 2 kills and starts but does not scroll at once; only a start
        // from 0 does. An unchanged timer sets none of the flags.
        step.kill = runningTimer != 0;
        step.start = step.timer != 0;
        step.actNow = runningTimer == 0 && step.timer != 0;
    }
    return step;
}

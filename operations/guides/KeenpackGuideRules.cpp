/*
 * Turns tallies into display text and button state without touching a window or a global.
 * KeenpackCountLine formats one tally with WithThousands, while KeenpackGuideStateFor starts from
 * the struct's defaults and adjusts them to the counts and flags.
 */
#include "operations/guides/KeenpackGuideRules.h"

std::string WithThousands(uint64_t value)
{
    std::string digits = std::to_string(value);
    // Working from the right keeps the remaining positions valid: 1234567 gets a comma at 4, then
    // at 1, giving 1,234,567, while 999 gets none.
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

std::string KeenpackCountLine(const KeenpackTally& tally, bool countOnly)
{
    std::string line = "   ";
    if (!countOnly && tally.bytes != 0)
        line += WithThousands(tally.bytes) + "   bytes in   ";
    // A negative count reads as 0; cast directly, it would become a huge unsigned number.
    const uint64_t count = tally.count > 0 ? static_cast<uint64_t>(tally.count) : 0;
    line += WithThousands(count);
    if (!countOnly)
        line += "  files";
    return line;
}

KeenpackGuideState KeenpackGuideStateFor(const KeenpackTallies& tallies, bool hasSources, bool advanced,
                                         bool fromView)
{
    KeenpackGuideState state;
    if (!hasSources) {
        state.updateEnabled = false;
        state.rebuildEnabled = false;
        state.focus = GuideFocus::refresh;
    }
    const int64_t changed = tallies[kLineChanged].count;
    const int64_t added = tallies[kLineNew].count;
    if (changed + added != 0) {
        // Refresh needs changed members: with 0 changed and 3 new it is disabled.
        if (changed == 0)
            state.refreshEnabled = false;
        state.focus = GuideFocus::update;
    } else {
        state.refreshEnabled = false;
        state.updateEnabled = false;
        const bool anyKnown = tallies[kLineOrphaned].count != 0 || tallies[kLineOld].count != 0 ||
                              tallies[kLineUnchanged].count != 0;
        // Five members without data and zeros elsewhere give the not-ours text; all zeros count as
        // up to date.
        if (anyKnown || tallies[kLineNoData].count == 0)
            state.upToDateShown = true;
        else
            state.notOursShown = true;
        state.hintShown = false;
        state.focus = GuideFocus::back;
    }
    for (int line : {kLineOrphaned, kLineOld, kLineNoData})
        state.lineShown[line] = tallies[line].count != 0;
    state.refreshShown = advanced;
    state.rebuildShown = advanced;
    state.backShown = !fromView;
    return state;
}

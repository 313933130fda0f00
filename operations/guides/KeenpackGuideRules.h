// The Keenpack guide's plain rules: how a count line reads, and which of
// the guide's buttons and texts are enabled, shown and focused for the
// archive's counts. Kept apart from the dialog so that they are tested as
// data.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The six statuses the guide counts, in the order of its lines.
enum KeenpackGuideLine : int
{
    kLineChanged,     // status 0
    kLineNew,         // status 4
    kLineUnchanged,   // status 1
    kLineOrphaned,    // status 2, source file missing
    kLineNoData,      // status 6, no Keenpack data
    kLineOld,         // status 3, older copy
    kLineCount,
};

// The document's status of each line.
constexpr std::array<int, kLineCount> kKeenpackLineStatus = {0, 4, 1, 2, 6, 3};

struct KeenpackTally
{
    int64_t count = 0;
    uint64_t bytes = 0;
};
using KeenpackTallies = std::array<KeenpackTally, kLineCount>;

// "   1,234,567   bytes in   3  files"; without the size part when there
// are no bytes or countOnly is set.
std::string KeenpackCountLine(const KeenpackTally& tally, bool countOnly);

// 1,234,567.
std::string WithThousands(uint64_t value);

enum class GuideFocus
{
    refresh,
    update,
    back,
};

struct KeenpackGuideState
{
    bool refreshEnabled = true;
    bool updateEnabled = true;
    bool rebuildEnabled = true;
    bool refreshShown = true;
    bool rebuildShown = true;
    bool backShown = true;
    bool hintShown = true;
    bool upToDateShown = false;   // text 1108
    bool notOursShown = false;    // text 1112
    std::array<bool, kLineCount> lineShown{true, true, true, true, true, true};
    GuideFocus focus = GuideFocus::update;
};

// The guide's state for the counts; hasSources: the archive records source
// folders; advanced: "Show advanced buttons in Guide."; fromView: started
// straight from a view (no step to go back to).
KeenpackGuideState KeenpackGuideStateFor(const KeenpackTallies& tallies, bool hasSources, bool advanced,
                                         bool fromView);

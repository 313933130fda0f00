// The guide's count lines and its enabling, focus and hiding rules as data.
#include "operations/guides/KeenpackGuideRules.h"

#include <gtest/gtest.h>

namespace
{
// Each row pairs a tally with its exact expected text, spaces included. The byte part appears only
// when the size is nonzero and countOnly is false, so {2, 0} gives "   2  files", while {5, 4096}
// with countOnly gives the bare "   5".
TEST(KeenpackCountLineTest, SizesWithSeparatorsAndCountsAlone)
{
    struct Case
    {
        KeenpackTally tally;
        bool countOnly;
        const char* line;
    };
    const Case cases[] = {
        {{3, 1234567}, false, "   1,234,567   bytes in   3  files"},
        {{1234, 999}, false, "   999   bytes in   1,234  files"},
        {{2, 0}, false, "   2  files"},
        {{0, 0}, false, "   0  files"},
        {{5, 4096}, true, "   5"},
        // Past 32 bits: sizes and counts are 64-bit.
        {{5000000000LL, 6000000000ULL}, false, "   6,000,000,000   bytes in   5,000,000,000  files"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeenpackCountLine(c.tally, c.countOnly), c.line);
}

// Builds one tally per guide line. The arguments must follow the order of the kLine indices,
// because the loop stores them by position. Each size is ten times its count, so Tallies(0, 2, 1,
// 0, 0, 0) gives the new line {2, 20}, and a zero count has zero bytes.
KeenpackTallies Tallies(int64_t changed, int64_t added, int64_t unchanged, int64_t orphaned, int64_t noData,
                        int64_t old)
{
    KeenpackTallies t{};
    const int64_t counts[kLineCount] = {changed, added, unchanged, orphaned, noData, old};
    // The cast is explicit because brace initialisation rejects the narrowing from signed to
    // unsigned.
    for (int line = 0; line < kLineCount; ++line)
        t[line] = {counts[line], static_cast<uint64_t>(counts[line]) * 10};
    return t;
}

TEST(KeenpackGuideStateTest, EnablingTextsAndFocus)
{
    struct Case
    {
        const char* name;
        KeenpackTallies tallies;
        bool hasSources;
        bool refresh, update, rebuild;
        bool hint, upToDate, notOurs;
        GuideFocus focus;
    };
    using F = GuideFocus;
    // In these rows refresh needs changed files, rebuild needs a source list, and update needs a
    // source list plus changed or new files. Orphans alone still count as up to date, and members
    // without data bring up the not ours text only when nothing else is counted.
    const Case cases[] = {
        {"changed and new", Tallies(1, 1, 1, 1, 0, 0), true, true, true, true, true, false, false, F::update},
        {"new only", Tallies(0, 2, 1, 0, 0, 0), true, false, true, true, true, false, false, F::update},
        {"changed only", Tallies(2, 0, 0, 0, 0, 0), true, true, true, true, true, false, false, F::update},
        {"up to date", Tallies(0, 0, 3, 0, 0, 0), true, false, false, true, false, true, false, F::back},
        {"only orphans", Tallies(0, 0, 0, 2, 0, 0), true, false, false, true, false, true, false, F::back},
        {"empty", Tallies(0, 0, 0, 0, 0, 0), true, false, false, true, false, true, false, F::back},
        {"not ours", Tallies(0, 0, 0, 0, 4, 0), false, false, false, false, false, false, true, F::back},
        {"foreign members beside ours", Tallies(0, 0, 1, 0, 4, 0), true, false, false, true, false, true, false,
         F::back},
        {"no source list, changes", Tallies(1, 0, 0, 0, 0, 0), false, true, false, false, true, false, false,
         F::update},
    };
    for (const Case& c : cases) {
        // The last two flags stay fixed in this table; the next test varies them.
        const KeenpackGuideState s = KeenpackGuideStateFor(c.tallies, c.hasSources, true, false);
        EXPECT_EQ(s.refreshEnabled, c.refresh) << c.name;
        EXPECT_EQ(s.updateEnabled, c.update) << c.name;
        EXPECT_EQ(s.rebuildEnabled, c.rebuild) << c.name;
        EXPECT_EQ(s.hintShown, c.hint) << c.name;
        EXPECT_EQ(s.upToDateShown, c.upToDate) << c.name;
        EXPECT_EQ(s.notOursShown, c.notOurs) << c.name;
        EXPECT_EQ(s.focus, c.focus) << c.name;
    }
}

TEST(KeenpackGuideStateTest, HidingFollowsCountsOptionAndEntry)
{
    // Changed, new and unchanged stay visible even at zero, as new is here; orphaned, old and no
    // data need a count to be shown.
    const KeenpackGuideState some = KeenpackGuideStateFor(Tallies(1, 0, 1, 0, 2, 0), true, false, false);
    EXPECT_FALSE(some.lineShown[kLineOrphaned]);
    EXPECT_FALSE(some.lineShown[kLineOld]);
    EXPECT_TRUE(some.lineShown[kLineNoData]);
    EXPECT_TRUE(some.lineShown[kLineChanged] && some.lineShown[kLineNew] && some.lineShown[kLineUnchanged]);
    EXPECT_FALSE(some.refreshShown);
    EXPECT_FALSE(some.rebuildShown);
    EXPECT_TRUE(some.backShown);

    // Both flags are now true, which brings refresh and rebuild into view and hides back, the
    // reverse of the state above.
    const KeenpackGuideState fromView = KeenpackGuideStateFor(Tallies(0, 0, 0, 1, 0, 1), true, true, true);
    EXPECT_TRUE(fromView.lineShown[kLineOrphaned]);
    EXPECT_TRUE(fromView.lineShown[kLineOld]);
    EXPECT_FALSE(fromView.lineShown[kLineNoData]);
    EXPECT_TRUE(fromView.refreshShown && fromView.rebuildShown);
    EXPECT_FALSE(fromView.backShown);
}
}

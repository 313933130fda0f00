// The plain functions under the common view base.
#include "views/DisplayNode.h"
#include "views/SelectionStats.h"
#include "views/ViewDragState.h"
#include "views/ViewScroll.h"
#include "views/ViewSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Steps = std::vector<MarkStep>;

// Steps compare as a vector, so their order counts as well as their contents. Each step covers
// from through to, both ends included, and the flag says whether the rows follow the direction of
// the selection (true) or are simply cleared (false).
struct ExtendCase
{
    const char* name;
    int anchor, oldFocus, newFocus;
    Steps steps;
    // In the table this is true just where the range shrinks without passing the anchor. The new
    // focus row then lies outside the cleared step: anchor 2 with the focus going from 7 to 4
    // clears 5 ... 7, and row 4 has to be repainted separately.
    bool repaintRow;
};

// Anchor a, old focus o, new focus n: the range stays a ... n.
const ExtendCase kExtendCases[] = {
    {"below anchor, grows", 2, 5, 8, {{5, 8, true}}, false},
    {"below anchor, stays", 2, 5, 5, {}, false},
    {"below anchor, crosses above it", 4, 6, 1, {{4, 6, false}, {1, 4, true}}, false},
    {"below anchor, shrinks", 2, 7, 4, {{5, 7, false}}, true},
    {"below anchor, shrinks onto it", 2, 7, 2, {{3, 7, false}}, true},
    {"above anchor, grows", 6, 4, 1, {{1, 4, true}}, false},
    {"above anchor, crosses below it", 6, 3, 9, {{3, 6, false}, {6, 9, true}}, false},
    {"above anchor, shrinks", 6, 2, 4, {{2, 3, false}}, true},
    {"at anchor, moves down", 3, 3, 5, {{3, 3, false}, {3, 5, true}}, false},
    {"at anchor, moves up", 3, 3, 1, {{1, 3, true}}, false},
    {"no anchor: from the old focus", -1, 3, 5, {{3, 3, false}, {3, 5, true}}, false},
    {"no anchor, no focus: only the new one", -1, -1, 4, {{4, 4, true}}, false},
};

TEST(ExtendSelection, KeepsTheRangeFromAnchorToTheNewFocus)
{
    for (const ExtendCase& c : kExtendCases) {
        ExtendPlan plan = PlanExtendSelection(c.anchor, c.oldFocus, c.newFocus);
        EXPECT_EQ(plan.steps, c.steps) << c.name;
        EXPECT_EQ(plan.repaintNewFocusRow, c.repaintRow) << c.name;
    }
}

// Applies a plan to a selection of positions, as the view's MarkRange does.
void Apply(std::vector<bool>& selected, const ExtendPlan& plan, bool direction)
{
    // Steps are applied in order, and a later one overrides an earlier one on a shared row. For
    // anchor 4 and focus 6 to 1, {4, 6} is cleared first and {1, 4} marked after it, so the anchor
    // row 4 ends up selected. The other order would leave it cleared.
    for (const MarkStep& step : plan.steps)
        for (int i = step.from; i <= step.to; ++i)
            selected[i] = step.mark ? direction : false;
}

TEST(ExtendSelection, AnyWalkOfTheFocusLeavesExactlyTheRangeSelected)
{
    // The walk begins on the anchor, the one row selected beforehand. It then grows, shrinks and
    // returns to the anchor (7 to 5), leaves it upwards (5 to 2), and jumps across it both ways (4
    // to 6, 9 to 1). The selection carries over from step to step, so a row left behind by one
    // plan shows up in the checks after it.
    const int anchor = 5;
    const int walk[] = {5, 8, 9, 7, 5, 2, 0, 4, 6, 9, 1, 5};
    std::vector<bool> selected(10, false);
    selected[anchor] = true;
    for (size_t i = 1; i < std::size(walk); ++i) {
        Apply(selected, PlanExtendSelection(anchor, walk[i - 1], walk[i]), true);
        int low = std::min(anchor, walk[i]);
        int high = std::max(anchor, walk[i]);
        // All ten positions are checked, not just the range, so stray rows outside it fail too.
        // After the step from 4 to 6, for instance, only 5 and 6 may be selected.
        for (int p = 0; p < 10; ++p)
            EXPECT_EQ(selected[p], p >= low && p <= high) << "step " << i << " position " << p;
    }
}

// For a row with moves false, the target, code and scroll columns are fillers that the test
// doesn't compare.
struct NavCase
{
    const char* name;
    NavKey key;
    int cur, repeat;
    bool moves;
    int target;
    UINT code;
    // True when the target lies outside the visible rows 10 ... 29, even if the focus itself
    // doesn't change: down on item 99 keeps 99 but still asks for a scroll, because 99 is off
    // screen.
    bool scroll;
};

// 100 items, rows 10 ... 29 on screen, pages of 20 rows.
const NavCase kNavCases[] = {
    {"down", NavKey::down, 12, 1, true, 13, SB_LINEDOWN, false},
    {"down off the last row", NavKey::down, 29, 1, true, 30, SB_LINEDOWN, true},
    {"down with repeat 3", NavKey::down, 12, 3, true, 15, SB_LINEDOWN, false},
    {"down on the last item stays", NavKey::down, 99, 1, true, 99, SB_LINEDOWN, true},
    {"up", NavKey::up, 12, 1, true, 11, SB_LINEUP, false},
    {"up off the first row", NavKey::up, 10, 1, true, 9, SB_LINEUP, true},
    {"up at 0 does nothing", NavKey::up, 0, 1, false, 0, 0, false},
    {"page down", NavKey::pageDown, 12, 1, true, 32, SB_PAGEDOWN, true},
    {"page down near the end is clamped", NavKey::pageDown, 90, 1, true, 99, SB_PAGEDOWN, true},
    {"page up is clamped at 0", NavKey::pageUp, 12, 1, true, 0, SB_PAGEUP, true},
    {"page up at 0 does nothing", NavKey::pageUp, 0, 1, false, 0, 0, false},
    {"home", NavKey::home, 12, 1, true, 0, SB_THUMBPOSITION, true},
    {"home at 0 does nothing", NavKey::home, 0, 1, false, 0, 0, false},
    {"end", NavKey::end, 12, 1, true, 99, SB_THUMBPOSITION, true},
};

TEST(Navigation, KeysMoveTheFocusAndAskForTheScrollThatShowsIt)
{
    for (const NavCase& c : kNavCases) {
        // The fixed arguments are first visible row 10, last visible row 29, 100 items and a page
        // of 20. Targets are clamped to 0 ... 99: page down from 12 gives 32, from 90 it would
        // give 110 and becomes 99, and page up from 12 would give -8 and becomes 0.
        NavigationPlan plan = PlanNavigation(c.key, c.cur, 10, 29, c.repeat, 100, 20);
        EXPECT_EQ(plan.moves, c.moves) << c.name;
        if (!c.moves)
            continue;
        EXPECT_EQ(plan.target, c.target) << c.name;
        EXPECT_EQ(plan.scrollCode, c.code) << c.name;
        EXPECT_EQ(plan.scroll, c.scroll) << c.name;
    }
    // The thumb for the end key is the item count, 100, while the focus target is the last index,
    // 99.
    EXPECT_EQ(PlanNavigation(NavKey::end, 12, 10, 29, 1, 100, 20).thumb, 100);
}

TEST(Scrolling, DeltasStayWithinTheRange)
{
    struct Case
    {
        UINT code;
        int thumb, pos, vertical, horizontal;
    } cases[] = {
        {SB_LINEUP, 0, 0, 0, 0},        {SB_LINEUP, 0, 5, -1, -1},     {SB_LINEDOWN, 0, 50, 0, 0},
        {SB_LINEDOWN, 0, 49, 1, 1},     {SB_PAGEDOWN, 0, 10, 10, 8},   {SB_PAGEDOWN, 0, 45, 5, 5},
        {SB_PAGEUP, 0, 4, -4, -4},      {SB_THUMBTRACK, 70000, 3, 47, 47}, {SB_THUMBPOSITION, 20, 3, 17, 17},
        {SB_TOP, 0, 30, -30, -30},      {SB_BOTTOM, 0, 30, 20, 20},    {SB_ENDSCROLL, 0, 30, 0, 0},
    };
    for (const Case& c : cases) {
        // The state is the position, an upper limit of 50 and a page of 10. Deltas are cut so that
        // the position stays in 0 ... 50: a page down from 45 moves 5, and a thumb at 70000 from 3
        // moves 47. An uncut horizontal page is two columns shorter than a vertical one, 8 instead
        // of 10.
        ScrollPosition state{c.pos, 50, 10};
        EXPECT_EQ(VerticalScrollDelta(c.code, c.thumb, state), c.vertical) << c.code << " at " << c.pos;
        EXPECT_EQ(HorizontalScrollDelta(c.code, c.thumb, state), c.horizontal) << c.code << " at " << c.pos;
    }
    // A horizontal page narrower than three columns still moves one.
    EXPECT_EQ(HorizontalScrollDelta(SB_PAGEDOWN, 0, ScrollPosition{0, 50, 1}), 1);
}

TEST(Scrolling, TheThumbTakesTheFullTrackPositionWhenItsLowWordAgrees)
{
    // A scroll message carries just 16 bits of thumb position: 70000 arrives as 70000 - 65536 =
    // 4464. The full track position has the same low word, so it is taken instead.
    EXPECT_EQ(ThumbFromMessage(70000 & 0xFFFF, true, 70000), 70000);
    // The low word of 12 doesn't match 30, so the track position belongs to some other state and
    // the message's own value stands. In the next check the flag says that there is no track
    // position at all.
    EXPECT_EQ(ThumbFromMessage(30, true, 12), 30);
    EXPECT_EQ(ThumbFromMessage(30, false, 0), 30);
}

TEST(Scrolling, AutoScrollStartsActsAtOnceSwitchesAndStops)
{
    // The client area is 100 high. The edge rows are treated differently: y = 0 already scrolls
    // up, while scrolling down is expected from y = 100, the first row past the bottom.
    const RECT client = {0, 0, 200, 100};
    struct Case
    {
        // The timer running before the step: 0 for none, 1 for scrolling up, 2 for scrolling down.
        // Starting from 0 acts at once. Switching from 1 to 2 kills the old timer and starts the
        // new one without acting at once, and staying in the same direction changes nothing.
        int running, y;
        AutoScrollStep expected;
    } cases[] = {
        {0, 50, {0, false, false, false}},  {0, 0, {1, false, true, true}},   {0, -7, {1, false, true, true}},
        {0, 100, {2, false, true, true}},   {1, -3, {1, false, false, false}}, {1, 120, {2, true, true, false}},
        {2, 40, {0, true, false, false}},
    };
    for (const Case& c : cases) {
        AutoScrollStep step = PlanAutoScroll(c.running, c.y, client);
        EXPECT_EQ(step.timer, c.expected.timer) << c.running << "/" << c.y;
        EXPECT_EQ(step.kill, c.expected.kill) << c.running << "/" << c.y;
        EXPECT_EQ(step.start, c.expected.start) << c.running << "/" << c.y;
        EXPECT_EQ(step.actNow, c.expected.actNow) << c.running << "/" << c.y;
    }
}

TEST(SelectionStatsText, FilesThenFoldersRunTogether)
{
    // Each part is left out when its count is zero, and no space separates the two. The expected
    // strings keep the odd spacing exactly. The last row uses the largest 64-bit value to check
    // the digit grouping at full length.
    struct Case
    {
        unsigned files;
        std::uint64_t bytes;
        unsigned folders;
        const char* text;
    } cases[] = {
        {1, 1234, 2, "1  Files selected, containing - 1,234   bytes.2 Subfolders selected."},
        {0, 0, 2, "2 Subfolders selected."},
        {0, 0, 0, ""},
        {1500, 5000000000ull, 0, "1,500  Files selected, containing - 5,000,000,000   bytes."},
        {3, 18446744073709551615ull, 1234567,
         "3  Files selected, containing - 18,446,744,073,709,551,615   bytes.1,234,567 Subfolders selected."},
    };
    for (const Case& c : cases) {
        char buffer[kSelectionStatsTextSize];
        FormatSelectionStatsText(buffer, sizeof buffer, c.files, c.bytes, c.folders);
        EXPECT_STREQ(buffer, c.text);
    }
    // Eight bytes hold seven characters and the terminator, so the text is cut after "1  File" and
    // is still a valid string.
    char small[8];
    FormatSelectionStatsText(small, sizeof small, 1, 1234, 0);
    EXPECT_STREQ(small, "1  File");
}

TEST(DisplayNodes, RowAndStrictHitTestsAndTruncation)
{
    DisplayNodeList list;
    // Builds four rows with keys 100 ... 103 and values 0 ... 3, placed at x = 20 and 16 pixels
    // apart from y = 10. Row 1 therefore begins at y = 26, and the point y = 27 used below falls
    // into it.
    for (int i = 0; i < 4; ++i) {
        DisplayNode* node = AppendNode(list);
        ASSERT_NE(node, nullptr);
        FillTextNode(node, 100 + i, i, i == 2 ? kNodeSelected : 0, 20, 10 + 16 * i, SIZE{40, 16});
    }
    // The left edge 20 plus the text width 40 gives 60; the rectangle is expected to reach 10
    // further.
    EXPECT_EQ(list.head->rect.right, 70);
    // The row test accepts an x beyond the node's own rectangle as long as it is below the width
    // of 200, which is itself excluded. The strict test needs the point inside the rectangle, so x
    // = 150 misses and x = 30 hits.
    EXPECT_EQ(NodeAtPoint(list, POINT{150, 27}, 200)->key, 101);
    EXPECT_EQ(NodeAtPoint(list, POINT{200, 27}, 200), nullptr);
    EXPECT_EQ(NodeAtPointStrict(list, POINT{150, 27}), nullptr);
    EXPECT_EQ(NodeAtPointStrict(list, POINT{30, 27})->key, 101);
    EXPECT_EQ(FindNode(list, 103)->valueA, 3);
    EXPECT_EQ(FindNodeByValue(list, 2)->key, 102);
    EXPECT_EQ(FindNodeByValue(list, -1), nullptr);
    // During a sweep the point may leave the list: below the last row it yields the last node,
    // above the first row the first one. An empty list gives null, as the final check shows.
    EXPECT_EQ(SweepNodeAtPoint(list, POINT{5, 200}, 200)->key, 103);
    EXPECT_EQ(SweepNodeAtPoint(list, POINT{5, 2}, 200)->key, 100);
    // The given node goes along with those after it: cutting at 102 leaves 100 and 101, and the
    // tail must move back with a null next pointer.
    TruncateNodes(list, FindNode(list, 102));
    EXPECT_EQ(list.tail->key, 101);
    EXPECT_EQ(list.tail->next, nullptr);
    FreeNodes(list);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(SweepNodeAtPoint(list, POINT{5, 2}, 200), nullptr);
}

// The distance is judged per axis and in both directions. Two pixels on both axes at once, (52,
// 48), is still a click, while three on a single axis is enough for a drag.
TEST(DragThreshold, TwoPixelsStayAClickThreePixelsStartTheDrag)
{
    const POINT press = {50, 50};
    EXPECT_FALSE(DragThresholdPassed(press, POINT{52, 48}));
    EXPECT_TRUE(DragThresholdPassed(press, POINT{53, 50}));
    EXPECT_TRUE(DragThresholdPassed(press, POINT{50, 47}));
}
}

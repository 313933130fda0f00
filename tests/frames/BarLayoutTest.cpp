// The layout computations of bars, splitters and status panes, as plain functions.
#include "FramesTestSupport.h"

#include <gtest/gtest.h>

// Calls the layout functions with plain rectangles and numbers, so no window is needed.
// TakeBarRect cuts a bar's strip off the room it is given and returns the strip; its other form
// also adds up what the bars took. LayoutSplitterPanes writes the sizes into the panes themselves,
// while LayoutStatusPanes fills a separate array with right edges.
TEST(BarLayout, BarsTakeTheirStripFromTheEdgeTheyAreAlignedTo)
{
    struct Row
    {
        const char* name;
        DWORD align;
        SIZE size;
        CRect bar;
        CRect left;
    };
    // The room does not start at 0, so mixing up a width with a right edge would show.
    const CRect room(10, 20, 310, 220);
    // A length of 32767 is cut to the room, and so is a thickness of 500, which leaves an empty
    // room at 220. The bottom bar starts at 220 - 25 = 195. With no alignment the bar is empty and
    // the room stays whole.
    const Row rows[] = {
        {"top", CBRS_ALIGN_TOP, {32767, 30}, {10, 20, 310, 50}, {10, 50, 310, 220}},
        {"bottom", CBRS_ALIGN_BOTTOM, {32767, 25}, {10, 195, 310, 220}, {10, 20, 310, 195}},
        {"left", CBRS_ALIGN_LEFT, {40, 32767}, {10, 20, 50, 220}, {50, 20, 310, 220}},
        {"right", CBRS_ALIGN_RIGHT, {60, 32767}, {250, 20, 310, 220}, {10, 20, 250, 220}},
        {"thicker than the room", CBRS_ALIGN_TOP, {32767, 500}, {10, 20, 310, 220}, {10, 220, 310, 220}},
        {"no alignment", CBRS_NOALIGN, {50, 50}, {10, 20, 10, 20}, {10, 20, 310, 220}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CRect left = room;
        EXPECT_EQ(CRect(TakeBarRect(left, row.size, row.align)), row.bar);
        EXPECT_EQ(left, row.left);
    }
}

TEST(BarLayout, TheLayoutCountsTheRoomBarsTook)
{
    AFX_SIZEPARENTPARAMS layout{};
    layout.rect = CRect(0, 0, 400, 300);
    TakeBarRect(layout, CSize(32767, 28), CBRS_ALIGN_TOP);
    TakeBarRect(layout, CSize(32767, 20), CBRS_ALIGN_BOTTOM);
    // Taken last, the left bar gets just the height between the other two, 28 to 280.
    TakeBarRect(layout, CSize(50, 32767), CBRS_ALIGN_LEFT);
    EXPECT_EQ(CRect(layout.rect), CRect(50, 28, 400, 280));
    EXPECT_EQ(layout.sizeTotal.cx, 50);
    // Only thickness is counted, 28 + 20 = 48; the 32767 lengths stay out of the totals.
    EXPECT_EQ(layout.sizeTotal.cy, 48);
}

TEST(BarLayout, SplitterPanesGetTheirIdealSizeAndTheLastOneTheRest)
{
    struct Row
    {
        const char* name;
        std::vector<SplitterPaneInfo> panes;   // ideal, min
        int total;
        int gap;
        std::vector<int> sizes;
    };
    // The last pane gets what is left after the others and the gaps: 400 - 100 - 120 - 2 * 6 =
    // 168. A hidden pane still costs its gap, hence 394. An ideal of 500 is cut to 400, and the
    // last pane then gets 0, not -6.
    const Row rows[] = {
        {"two panes", {{150, 0}, {0, 0}}, 400, 6, {150, 244}},
        {"three panes", {{100, 10}, {120, 10}, {0, 0}}, 400, 6, {100, 120, 168}},
        {"ideal below the minimum hides the pane", {{5, 10}, {0, 0}}, 400, 6, {0, 394}},
        {"ideal zero with minimum zero", {{0, 0}, {0, 0}}, 300, 1, {0, 299}},
        {"not enough room", {{500, 0}, {0, 0}}, 400, 6, {400, 0}},
        {"one pane", {{20, 0}}, 300, 6, {300}},
        {"no room at all", {{20, 0}, {0, 0}}, -5, 6, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A copy, because the layout writes nCurSize into the panes.
        std::vector<SplitterPaneInfo> panes = row.panes;
        LayoutSplitterPanes(panes.data(), static_cast<int>(panes.size()), row.total, row.gap);
        std::vector<int> sizes;
        for (const SplitterPaneInfo& pane : panes)
            sizes.push_back(pane.nCurSize);
        EXPECT_EQ(sizes, row.sizes);
    }
}

TEST(BarLayout, TheStretchingStatusPaneTakesWhatTheOthersLeave)
{
    struct Row
    {
        const char* name;
        std::vector<int> widths;
        int stretch;
        int total;
        std::vector<int> edges;
    };
    // With gaps of 2, the other panes need 40 + 30 + 4 = 74, so the first ends at 200 - 74 = 126.
    // In a width of 50 nothing would be left for it, so it keeps its own 10 and the edges run past
    // the end.
    const Row rows[] = {
        {"first pane stretches", {10, 40, 30}, 0, 200, {126, 168, 200}},
        {"no stretching pane", {10, 40, 30}, -1, 200, {10, 52, 84}},
        {"too narrow", {10, 40, 30}, 0, 50, {10, 52, 84}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int> edges(row.widths.size());
        LayoutStatusPanes(row.widths.data(), static_cast<int>(row.widths.size()), row.stretch, row.total, 2,
                          edges.data());
        EXPECT_EQ(edges, row.edges);
    }
}

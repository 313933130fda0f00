// The bars' arithmetic as plain functions: header panes and their shared
// lines, self-drawn items with separators, centred borders, the separator
// that pins the last button to the right, and the background's tiles.
#include "app/controls/TiledToolBar.h"
#include "app/controls/ToolBarLayout.h"
#include "framework/BarStyles.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const std::vector<SIZE> kPanes = {{40, 18}, {60, 18}, {40, 18}};

TEST(HeaderPanes, StartOneLineBeforeTheLastPanesEnd)
{
    EXPECT_EQ(PaneStart(kPanes, 0, 0), 0);
    EXPECT_EQ(PaneStart(kPanes, 1, 0), 39);
    EXPECT_EQ(PaneStart(kPanes, 2, 0), 98);
    EXPECT_EQ(PaneStart(kPanes, 1, -20), 19);
}

TEST(HeaderPanes, TheSharedLineBelongsToThePaneOnItsLeft)
{
    struct Case
    {
        int left;   // inside left less the scroll offset
        int x;
        int pane;
    };
    const Case cases[] = {
        {0, -1, -1}, {0, 0, 0}, {0, 39, 0}, {0, 40, 1}, {0, 98, 1}, {0, 99, 2}, {0, 137, 2}, {0, 138, -1},
        // Scrolled by 20: every boundary 20 pixels further left.
        {-20, 19, 0}, {-20, 20, 1}, {-20, 78, 1}, {-20, 79, 2}, {-20, 117, 2}, {-20, 118, -1}, {-20, -20, 0},
        {-20, -21, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTestPanes(kPanes, c.left, 0, {c.x, 5}), c.pane) << "left " << c.left << " x " << c.x;
}

TEST(HeaderPanes, OnlyTheFirstPanesHeightCounts)
{
    const std::vector<SIZE> panes = {{40, 10}, {40, 30}};
    EXPECT_EQ(HitTestPanes(panes, 0, 2, {50, 1}), -1);
    EXPECT_EQ(HitTestPanes(panes, 0, 2, {50, 2}), 1);
    EXPECT_EQ(HitTestPanes(panes, 0, 2, {50, 11}), 1);
    EXPECT_EQ(HitTestPanes(panes, 0, 2, {50, 12}), -1);
    EXPECT_EQ(HitTestPanes({}, 0, 0, {0, 0}), -1);
}

TEST(ToolItems, ASeparatorTakesItsWidthAndHitsNothing)
{
    const std::vector<ToolItem> items = {{1, 0, 0}, {0, TBBS_SEPARATOR, 8}, {2, 0, 1}, {3, 0, 2}};
    // 24-wide buttons overlapping by 1: 0..23, separator 23..30, 30..53, 53..76.
    EXPECT_EQ(ToolItemStart(items, 1, 0, 24, 1), 23);
    EXPECT_EQ(ToolItemStart(items, 2, 0, 24, 1), 30);
    EXPECT_EQ(ToolItemStart(items, 3, 0, 24, 1), 53);
    struct Case
    {
        int x, y, hit;
    };
    const Case cases[] = {{0, 0, 0},   {23, 0, 0},  {24, 0, -1}, {29, 0, -1}, {30, 0, 2}, {53, 0, 2},
                          {54, 0, 3},  {76, 0, 3},  {77, 0, -1}, {5, -1, -1}, {5, 21, 0}, {5, 22, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(HitTestToolItems(items, 0, 0, {24, 22}, 1, {c.x, c.y}), c.hit) << c.x << "," << c.y;
    // The sum of the lengths less the overlaps, plus one shared border.
    EXPECT_EQ(ToolItemsLength(items, 24, 1), 24 + 8 + 24 + 24 - 4 + 1);
    EXPECT_EQ(ToolItemsLength(items, 23, 0), 23 + 8 + 23 + 23);
}

TEST(BarBordersTest, ButtonsSitCentred)
{
    struct Case
    {
        int height, lines, button, top, bottom;
    };
    const Case cases[] = {
        {30, 0, 22, 4, 4}, {31, 0, 22, 4, 5}, {30, 4, 22, 2, 2}, {22, 0, 22, 0, 0},
        // Too low for the button: the top border takes all of the rest.
        {21, 0, 22, -1, 0}, {20, 2, 22, -4, 0},
    };
    for (const Case& c : cases) {
        BarBorders borders = CenteredBorders(c.height, c.lines, c.button);
        EXPECT_EQ(borders.top, c.top) << c.height;
        EXPECT_EQ(borders.bottom, c.bottom) << c.height;
    }
}

TEST(PinningSeparator, KeepsTheLastButton8PixelsFromTheRightAndNeverGoesBelow0)
{
    struct Case
    {
        int right, lastWidth, separatorLeft, width;
    };
    const Case cases[] = {{400, 23, 100, 269}, {200, 23, 100, 69}, {131, 23, 100, 0}, {132, 23, 100, 1},
                          {90, 23, 100, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PinningSeparatorWidth(c.right, c.lastWidth, c.separatorLeft), c.width) << c.right;
}

TEST(TiledBackground, RowsAlternateBetweenHalfATileLeftAndTheEdge)
{
    const std::vector<POINT> tiles = BackgroundTiles(200, 300, 128);
    const std::vector<POINT> expected = {{-64, 0},   {64, 0},   {192, 0},  {0, 128},
                                         {128, 128}, {-64, 256}, {64, 256}, {192, 256}};
    ASSERT_EQ(tiles.size(), expected.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i].x, expected[i].x) << i;
        EXPECT_EQ(tiles[i].y, expected[i].y) << i;
    }
    EXPECT_TRUE(BackgroundTiles(200, 0, 128).empty());
    EXPECT_EQ(BackgroundTiles(64, 28, 128).size(), 1u);   // the first row starts half a tile left
}
}

// Where a point falls on a row, and what a click there does with and
// without Ctrl.
#include "views/RowHitAreas.h"

#include <gtest/gtest.h>

namespace
{

TEST(RowHitAreas, WithAndWithoutCtrl)
{
    // A file list row: icons 33 wide, so the label starts at 10 + 33 + 6.
    const RECT row = PlaceRowRect(10, 20, 0, 9, 33, 50, 17);
    // The table below uses fixed coordinates worked out from this rectangle, so the test stops if
    // it differs. The right edge is 104 and the bottom 38.
    ASSERT_EQ(row.left, 10);
    ASSERT_EQ(row.right, 10 + 33 + 50 + 11);
    ASSERT_EQ(row.bottom, 20 + 17 + 1);
    struct Row
    {
        int x, y;
        RowArea area;
        bool select, toggle;          // without Ctrl
        bool selectCtrl, toggleCtrl;  // with Ctrl
    };
    // Right and bottom edges are exclusive: 103 is the last label pixel and 104 already lies to
    // the right, while y 37 hits and 38 misses. The icon area runs through the gap up to 48, since
    // the label starts at 49. The area on the right has no end, but left of the row nothing is
    // hit.
    const Row table[] = {
        {10, 25, RA_ICON, false, true, true, false},
        {48, 25, RA_ICON, false, true, true, false},
        {49, 25, RA_LABEL, false, false, false, false},
        {103, 37, RA_LABEL, false, false, false, false},
        {104, 25, RA_RIGHT, true, false, false, true},
        {500, 25, RA_RIGHT, true, false, false, true},
        {9, 25, RA_NONE, false, false, false, false},
        {49, 19, RA_NONE, false, false, false, false},
        {49, 38, RA_NONE, false, false, false, false},
    };
    for (const Row& r : table) {
        const RowArea area = HitRowArea(row, 33, r.x, r.y);
        EXPECT_EQ(area, r.area) << r.x << "," << r.y;
        // Ctrl swaps the two actions: the icon toggles without it and selects with it, and the
        // area on the right does the reverse. The label does neither, and it starts a drag only
        // with Ctrl.
        EXPECT_EQ(IsSelectArea(area, false), r.select) << r.x;
        EXPECT_EQ(IsToggleArea(area, false), r.toggle) << r.x;
        EXPECT_EQ(IsSelectArea(area, true), r.selectCtrl) << r.x;
        EXPECT_EQ(IsToggleArea(area, true), r.toggleCtrl) << r.x;
        EXPECT_EQ(IsDragLabel(area, true), r.area == RA_LABEL) << r.x;
        EXPECT_FALSE(IsDragLabel(area, false)) << r.x;
    }
}

TEST(RowHitAreas, APressOnTheIconFlipsCtrl)
{
    // On the icon the Ctrl bit is inverted, so it is added when missing and removed when present.
    // On the label and to the right the flags pass unchanged, including MK_SHIFT.
    EXPECT_EQ(PressFlagsForArea(RA_ICON, MK_LBUTTON), static_cast<UINT>(MK_LBUTTON | MK_CONTROL));
    EXPECT_EQ(PressFlagsForArea(RA_ICON, MK_LBUTTON | MK_CONTROL), static_cast<UINT>(MK_LBUTTON));
    EXPECT_EQ(PressFlagsForArea(RA_LABEL, MK_LBUTTON | MK_SHIFT), static_cast<UINT>(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(PressFlagsForArea(RA_RIGHT, MK_LBUTTON), static_cast<UINT>(MK_LBUTTON));
}

TEST(RowHitAreas, MemberRowsAndTheHorizontalScroll)
{
    // A member row: icons 64 wide; scrolled 2 columns of 9 pixels.
    const RECT row = PlaceRowRect(0, 0, 2, 9, 64, 40, 17);
    // Two columns of 9 pixels move the row to -18. Points are tested in the same scrolled
    // coordinates, so the offsets below are added to that edge; the label begins 64 + 6 = 70
    // pixels into the row.
    EXPECT_EQ(row.left, -18);
    EXPECT_EQ(HitRowArea(row, 64, -18 + 69, 5), RA_ICON);
    EXPECT_EQ(HitRowArea(row, 64, -18 + 70, 5), RA_LABEL);
    const RECT highlight = RowHighlightRect(row, 64);
    // The highlight begins exactly where the label's hit area does, leaving the icon uncovered,
    // and takes its other three edges from the row.
    EXPECT_EQ(highlight.left, -18 + 70);
    EXPECT_EQ(highlight.right, row.right);
    EXPECT_EQ(highlight.top, row.top);
    EXPECT_EQ(highlight.bottom, row.bottom);
}

} // namespace

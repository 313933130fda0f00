// Marking rows and the selection statistics, the list's font measures and
// its scroll ranges, and the update hints' reactions.
#include "views/DisplayRecordBlock.h"
#include "views/FileSelection.h"
#include "views/ListLayout.h"
#include "views/ListRows.h"

#include "engine/catalogue/ItemKind.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

TEST(Selection, MarkingCountsEachChangeOnce)
{
    CDisplayRecordBlock rows;
    const int folder = rows.Append(1, IK_FOLDER);
    const int file = rows.Append(2, IK_FILE);
    const int zip = rows.Append(3, IK_ZIP);
    const int program = rows.Append(4, IK_PROGRAM);
    // Indexed by the record key, which starts at 1 here, so the first entry is a filler. The zip's
    // 3,000,000,000 bytes need the sum to be wider than a signed 32-bit value.
    const uint64_t sizes[] = {0, 0, 3000000000u, 10, 20};
    FileSelectionStats stats;
    // MarkRecordRange calls this for a record whose mark really changes, with the delta to add or
    // subtract. That keeps the statistics right when ranges overlap.
    auto count = [&](const DisplayRecord& r, int delta) {
        CountSelectionChange(stats, r.kind, false, sizes[r.key], delta);
    };
    EXPECT_EQ(MarkRecordRange(rows, folder, zip, true, count), 3);
    EXPECT_EQ(MarkRecordRange(rows, file, program, true, count), 1);  // file and zip were marked
    EXPECT_EQ(stats.selected, 4);
    EXPECT_EQ(stats.folders, 1);
    EXPECT_EQ(stats.zips, 1);
    EXPECT_EQ(stats.programs, 1);
    EXPECT_EQ(stats.bytes, 3000000030u);
    // Folders are left out of the file count: four records are selected and one of them is a
    // folder.
    EXPECT_EQ(SelectedFileCount(stats), 3);
    EXPECT_EQ(MarkRecordRange(rows, file, zip, false, count), 2);
    EXPECT_EQ(stats.selected, 2);
    EXPECT_EQ(stats.bytes, 20u);
    EXPECT_TRUE(IsRecordSelected(rows[folder]));
    EXPECT_FALSE(IsRecordSelected(rows[zip]));
    // This call takes no callback, so the marks go but the statistics still say two selected; they
    // have to be reset separately.
    ClearRecordMarks(rows, rows.Head());
    for (int i : rows.Order())
        EXPECT_FALSE(IsRecordSelected(rows[i]));
}

TEST(Selection, OpenStopsAfterTheFirstFolderAndArchivesAreWalked)
{
    CDisplayRecordBlock rows;
    const int kinds[] = {IK_ZIP, IK_FILE, IK_ZIP, IK_FOLDER, IK_FILE, IK_FOLDER, IK_ZIP};
    std::vector<int> r;
    for (int kind : kinds)
        r.push_back(rows.Append(static_cast<int>(r.size()), kind));
    // Row 1 stays unselected, so a result that includes it would show that the flag was ignored.
    for (int i : {0, 2, 3, 4, 5, 6})
        rows[r[i]].flags |= DR_SELECTED;
    // The list ends with the first selected folder, r[3]; the selected rows after it are not
    // opened.
    EXPECT_EQ(RecordsToOpen(rows), (std::vector<int>{r[0], r[2], r[3]}));
    // Passing -1 starts at the head, and passing the last result continues behind it. Unlike
    // opening, this walk goes on past folders and reaches r[6].
    EXPECT_EQ(NextSelectedOfKind(rows, -1, IK_ZIP), r[0]);
    EXPECT_EQ(NextSelectedOfKind(rows, r[0], IK_ZIP), r[2]);
    EXPECT_EQ(NextSelectedOfKind(rows, r[2], IK_ZIP), r[6]);
    EXPECT_EQ(NextSelectedOfKind(rows, r[6], IK_ZIP), -1);
}

TEST(Selection, OneSelectedFolderReportsTwo)
{
    FileSelectionStats stats;
    CountSelectionChange(stats, IK_FOLDER, true, 0, 1);
    // A folder selected alone is reported as 2, so a caller cannot tell it from two items by this
    // number. As soon as a file joins it, the real count of 2 is returned.
    EXPECT_EQ(ReportedSelectedCount(stats), 2);
    CountSelectionChange(stats, IK_FILE, false, 5, 1);
    EXPECT_EQ(ReportedSelectedCount(stats), 2);  // two items
    CountSelectionChange(stats, IK_FOLDER, true, 0, -1);
    EXPECT_EQ(ReportedSelectedCount(stats), 1);  // one file
}

TEST(ListLayout, FontMeasures)
{
    // Height 13 plus spacing 2 gives 15, which is raised to the minimum of 17. The larger font
    // gives 20 + 1 = 21, and the icon moves down by 2, half of the 4 pixels above that minimum.
    const ListMetrics small = MeasureListFont(7, 13, 2);
    EXPECT_EQ(small.unit, 10);
    EXPECT_EQ(small.rowHeight, 17);  // 15 is raised
    EXPECT_EQ(small.iconOffset, 0);
    const ListMetrics large = MeasureListFont(9, 20, 1);
    EXPECT_EQ(large.unit, 13);
    EXPECT_EQ(large.rowHeight, 21);
    EXPECT_EQ(large.iconOffset, 2);
}

TEST(ListLayout, TheNameStartsThreePixelsIntoTheLabel)
{
    // The label (highlight) starts iconWidth + 6 right of the edge and the
    // focus rectangle 3 pixels left of the name: both meet.
    EXPECT_EQ(kFileRowGlyphs.name - 3, kFileRowIconWidth + 6);
    EXPECT_EQ(kMemberRowGlyphs.name - 3, kMemberRowIconWidth + 6);
}

TEST(ListLayout, ScrollRanges)
{
    struct Row
    {
        const char* what;
        ScrollInput in;  // width, height, row height, unit, rows, total width, vpos, hpos
        int visibleRows, visibleUnits, verticalRange, horizontalRange, verticalPos, horizontalPos;
    };
    // 400 by 170 pixels hold 40 units and 10 rows. A scroll range is the total minus the visible
    // count plus 1: 30 - 10 + 1 = 21 rows, and 455 pixels round up to 46 units, so 46 - 40 + 1 =
    // 7. In "both", 395 pixels would fit 40 units but not the 39 left beside the vertical bar, and
    // the positions are cut from 25 to 22 and from 9 to 2. Exactly ten rows still give a range of
    // 1, without losing a unit.
    const Row table[] = {
        {"all fits, position back to 0", {400, 170, 17, 10, 5, 300, 3, 0}, 10, 40, 0, 0, 0, 0},
        {"rows do not fit: a unit goes", {400, 170, 17, 10, 30, 300, 0, 0}, 10, 39, 21, 0, 0, 0},
        {"columns do not fit: a row goes", {400, 170, 17, 10, 5, 455, 0, 2}, 9, 40, 0, 7, 0, 2},
        {"both", {400, 170, 17, 10, 30, 395, 25, 9}, 9, 39, 22, 2, 22, 2},
        {"as many rows as fit", {400, 170, 17, 10, 10, 300, 1, 0}, 10, 40, 1, 0, 1, 0},
    };
    for (const Row& r : table) {
        const ScrollState s = ComputeScrollRanges(r.in);
        EXPECT_EQ(s.visibleRows, r.visibleRows) << r.what;
        EXPECT_EQ(s.visibleUnits, r.visibleUnits) << r.what;
        EXPECT_EQ(s.verticalRange, r.verticalRange) << r.what;
        EXPECT_EQ(s.horizontalRange, r.horizontalRange) << r.what;
        EXPECT_EQ(s.verticalPos, r.verticalPos) << r.what;
        EXPECT_EQ(s.horizontalPos, r.horizontalPos) << r.what;
    }
}

TEST(ListLayout, RowsOnScreenStartAtTheVerticalPosition)
{
    CDisplayRecordBlock rows;
    std::vector<int> added;
    for (int i = 0; i < 5; ++i)
        added.push_back(rows.Append(i, IK_FILE));
    // The vertical position is a row number, so the rows must be numbered before any can be
    // placed.
    rows.NumberRows();
    using Placed = std::vector<std::pair<int, int>>;
    // A row counts as visible while its top is above the bottom limit: the third starts at 34 and
    // is kept though it ends past 40, but the next would start at 51. A position past the last row
    // gives an empty result.
    EXPECT_EQ(PlaceVisibleRows(rows, 1, 0, 40, 17), (Placed{{added[1], 0}, {added[2], 17}, {added[3], 34}}));
    EXPECT_EQ(PlaceVisibleRows(rows, 3, 5, 400, 17), (Placed{{added[3], 5}, {added[4], 22}}));
    EXPECT_TRUE(PlaceVisibleRows(rows, 7, 0, 400, 17).empty());
}

TEST(ListLayout, BackgroundTilesMoveWithTheScroll)
{
    // POINT has no comparison operator, so the tiles are turned into pairs that can be compared
    // and printed.
    auto points = [](int w, int h, int x, int y) {
        std::vector<std::pair<int, int>> out;
        for (const POINT& p : BackgroundTiles(w, h, x, y))
            out.emplace_back(p.x, p.y);
        return out;
    };
    using Points = std::vector<std::pair<int, int>>;
    // Tiles repeat every 80 pixels across and 60 down, with every second row shifted by 40. A tile
    // starting exactly at the width, such as x = 200, is left out. Scrolling by 10 and 30 moves
    // the origin to -10, -30, and the shift stays with the same rows of the pattern.
    EXPECT_EQ(points(200, 100, 0, 0), (Points{{0, 0}, {80, 0}, {160, 0}, {40, 60}, {120, 60}}));
    EXPECT_EQ(points(200, 100, 10, 30), (Points{{-10, -30}, {70, -30}, {150, -30}, {30, 30}, {110, 30}, {190, 30},
                                               {-10, 90}, {70, 90}, {150, 90}}));
}

TEST(ListHints, Reactions)
{
    struct Row
    {
        int hint;
        ListHintReaction file, member;
    };
    // The two lists differ for hints 3, 13 and 14. For 13 and 14 the file list just updates its
    // scroll ranges, while the member list empties or refills itself.
    const Row table[] = {
        {0, LHR_SCROLL_RANGES, LHR_SCROLL_RANGES},  {2, LHR_REREAD_ARRAYS, LHR_REREAD_ARRAYS},
        {3, LHR_MEASURE, LHR_REMEASURE},            {4, LHR_ADD_ITEM, LHR_ADD_ITEM},
        {5, LHR_REMOVE_ITEM, LHR_REMOVE_ITEM},      {8, LHR_RESET, LHR_RESET},
        {9, LHR_REPAINT_ITEM, LHR_REPAINT_ITEM},    {10, LHR_MOVE_ITEM, LHR_MOVE_ITEM},
        {11, LHR_NOTHING, LHR_NOTHING},             {12, LHR_NOTHING, LHR_NOTHING},
        {13, LHR_SCROLL_RANGES, LHR_EMPTY_LIST},    {14, LHR_SCROLL_RANGES, LHR_REFILL},
        {15, LHR_SCROLL_RANGES, LHR_SCROLL_RANGES}, {16, LHR_RELIST_FOLDER, LHR_RELIST_FOLDER},
    };
    for (const Row& r : table) {
        EXPECT_EQ(FileListHintReaction(r.hint), r.file) << r.hint;
        EXPECT_EQ(MemberListHintReaction(r.hint), r.member) << r.hint;
    }
}

} // namespace

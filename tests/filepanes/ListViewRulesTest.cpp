// The plain rules of the lists of zip files: columns, drops, tips and the
// tiled background.
#include "engine/catalogue/ItemKind.h"
#include "operations/DragCodes.h"
#include "views/FilePaneColumns.h"
#include "views/ListViewRules.h"

#include <gtest/gtest.h>

namespace
{
TEST(FilePaneColumns, NarrowColumnsAreRaisedAndTheTotalCountsTheGaps)
{
    // The fields run lead, name, size, date, time, folder, as the sums below show. Raised, these
    // become 40, 31, 23, 39 and 39; folder stays out because the last argument is false.
    PaneColumns c{10, 10, 10, 10, 10, 10};
    const int unit = 8;
    const int total = FixPaneColumns(c, unit, false);
    EXPECT_EQ(c.lead, 40);
    EXPECT_EQ(c.name + unit + 1, 40);
    EXPECT_EQ(c.size + 2 * unit + 1, 40);
    EXPECT_EQ(c.date + 1, 40);
    EXPECT_EQ(c.time + 1, 40);
    // In numbers, 39 + 39 + 23 + 31 + 40 plus 4 * 8 + 4 is 208, which is also the sum of the
    // published widths 40, 40, 40, 40 and 48.
    EXPECT_EQ(total, c.time + c.date + c.size + c.name + c.lead + 4 * unit + 4);
    EXPECT_EQ(PublishedPaneWidths(c, unit, false), (std::vector<int>{40, 40, 40, 40, c.time + unit + 1}));

    PaneColumns wide{50, 200, 80, 90, 60, 5};
    // Five of the six widths are already large enough and stay; only folder rises, from 5 to 39,
    // so the total is 519 + 40 + 5 = 564.
    const int withFolder = FixPaneColumns(wide, unit, true);
    EXPECT_EQ(wide.name, 200);
    EXPECT_EQ(wide.folder, 39);
    EXPECT_EQ(withFolder, 39 + 60 + 90 + 80 + 200 + 50 + 5 * unit + 5);
    const std::vector<int> six = PublishedPaneWidths(wide, unit, true);
    ASSERT_EQ(six.size(), 6u);
    EXPECT_EQ(six[5], 39 + unit + 1);
}

TEST(FilePaneColumns, LastPathElement)
{
    EXPECT_EQ(LastPathElement("C:\\a\\Archives"), "Archives");
    EXPECT_EQ(LastPathElement("C:\\a\\b\\"), "b");
    // Only the trailing backslash is dropped here, and with no separator left the whole rest is
    // the answer.
    EXPECT_EQ(LastPathElement("C:\\"), "C:");
    EXPECT_EQ(LastPathElement("name"), "name");
    EXPECT_EQ(LastPathElement(""), "");
}

TEST(ListViewRules, Drops)
{
    struct Case
    {
        int kind, source, target, action;
        DWORD effect;
    };
    // A program is accepted over files and members alike, while a zip file is accepted over a
    // folder but refused over members. A refusal must clear all three results, not just the
    // action.
    for (const Case& c : {Case{IK_PROGRAM, DST_FILE, DTT_PROGRAM, DAC_OPEN_WITH, DROPEFFECT_COPY},
                          Case{IK_PROGRAM, DST_MEMBERS, DTT_PROGRAM, DAC_OPEN_WITH, DROPEFFECT_COPY},
                          Case{IK_ZIP, DST_FOLDER, DTT_ZIP, DAC_ZIP_HERE, DROPEFFECT_COPY},
                          Case{IK_ZIP, DST_MEMBERS, DTT_NONE, DAC_NONE, DROPEFFECT_NONE},
                          Case{IK_FILE, DST_FILE, DTT_NONE, DAC_NONE, DROPEFFECT_NONE},
                          Case{0, DST_FILE, DTT_NONE, DAC_NONE, DROPEFFECT_NONE}}) {
        const ListDropDecision d = EvaluateListDrop(c.kind, c.source);
        EXPECT_EQ(d.targetType, c.target) << c.kind << " " << c.source;
        EXPECT_EQ(d.action, c.action) << c.kind << " " << c.source;
        EXPECT_EQ(d.effect, c.effect) << c.kind << " " << c.source;
    }
}

TEST(ListViewRules, TipsAndTexts)
{
    EXPECT_EQ(ZipRowTip("C:\\My Zips\\Backup.ZIP"), "c:\\my zips\\backup.zip");
    EXPECT_STREQ(FindViewEmptyText(true), "Please Set Search Criteria");
    EXPECT_STREQ(FindViewEmptyText(false), "Click Folder to View Matching Files");
}

TEST(ListViewRules, TilesRowsShiftAndFollowTheScroll)
{
    const std::vector<POINT> tiles = ListBackgroundTiles(130, 100, 23, 32, 0, 0);
    // Row 0 at y 0: x 0, 60, 120; row 1 at y 80, shifted 30 left: -30, 30, 90.
    std::vector<std::pair<long, long>> seen;
    for (const POINT& p : tiles)
        seen.emplace_back(p.x, p.y);
    // The tile at -30 is missing because, 23 wide, it ends at -7, outside the area.
    EXPECT_EQ(seen, (std::vector<std::pair<long, long>>{{0, 0}, {60, 0}, {120, 0}, {30, 80}, {90, 80}}));
    // Scrolled by 10 right and 80 down: the former row 1 is on top.
    const std::vector<POINT> scrolled = ListBackgroundTiles(130, 20, 23, 32, 10, 80);
    ASSERT_FALSE(scrolled.empty());
    EXPECT_EQ(scrolled[0].y, 0);
    // The shifted tile at x 30 moves left by the scroll of 10, and its y of 80 less 80 gives 0.
    EXPECT_EQ(scrolled[0].x, 20);
    EXPECT_TRUE(ListBackgroundTiles(0, 10, 23, 32, 0, 0).empty());
}
} // namespace

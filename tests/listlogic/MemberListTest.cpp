// The archive member list as data: ratios, icons and colours by status,
// the Keenpack filters and their rows, columns and empty texts.
#include "ListFixtures.h"

#include "views/DisplayRecordBlock.h"
#include "views/ListRowSorts.h"
#include "views/ListSortOrder.h"
#include "views/MemberFilters.h"
#include "views/MemberListFormat.h"

#include "engine/archive/KeenpackStatus.h"
#include "engine/job/ZipObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr uint64_t kGiB = 1ull << 30;

TEST(MemberRatio, Table)
{
    struct Row
    {
        const char* what;
        uint64_t packed;
        uint64_t size;
        const char* text;
    };
    // The ratio is 100 minus the truncated percentage that remains. For 1 of 3 bytes, 33 is taken
    // from 100, which gives 67; for 1012 of 1000 it is 100 - 101 = -1. A size of 0 gives 0%
    // without a division. In the last row the remaining percentage is held at the largest signed
    // 64-bit value, 9223372036854775807, and 100 minus that is the text.
    const Row table[] = {
        {"0 bytes", 0, 0, "0%"},
        {"0 bytes with an encryption header", 12, 0, "0%"},
        {"stored and encrypted", 1012, 1000, "-1%"},
        {"stored and encrypted, small", 112, 100, "-12%"},
        {"half", 500, 1000, "50%"},
        {"truncated, not rounded", 1, 3, "67%"},
        {"4 GiB to 1 GiB", kGiB, 4 * kGiB, "75%"},
        {"4 GiB stored", 4 * kGiB, 4 * kGiB, "0%"},
        {"beyond 32-bit products", 0xFFFFFFFFull, 0xFFFFFFFFull, "0%"},
        {"16 EiB into 1 byte stays in range", UINT64_MAX, 1, "-9223372036854775707%"},
    };
    for (const Row& r : table)
        EXPECT_EQ(FormatMemberRatio(r.packed, r.size), r.text) << r.what;
    // The member sorts' 32-bit ratio agrees where both apply.
    EXPECT_EQ(MemberRatio(1012, 1000), CompressionRatio(1012, 1000));
    // Both values have the top bit set, so signed 32-bit arithmetic would read them as negative
    // and the two functions would differ.
    EXPECT_EQ(MemberRatio(0xF0000000u, 0xFFFFFFFFu), CompressionRatio(0xF0000000u, 0xFFFFFFFFu));
}

TEST(MemberRows, IconsAndColoursByStatus)
{
    struct Row
    {
        int status;
        int icon;
        COLORREF colour;
    };
    // A COLORREF holds red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue. New and
    // removed members share an icon and differ in colour alone. The unknown status 42 falls back
    // to icon 1000 and black text.
    const Row table[] = {
        {KS_CHANGED, 940, 0x0000FF},   {KS_UNCHANGED, 960, 0},       {KS_ORPHANED, 980, 0xFF0000},
        {KS_ABANDONED, 1020, 0x000080}, {KS_NEW, 1040, 0x008000},    {KS_REMOVED, 1040, 0},
        {KS_NON_KEENPACK, 1000, 0},    {KS_PRESENT_NEWER, 1000, 0}, {42, 1000, 0},
    };
    for (const Row& r : table) {
        EXPECT_EQ(StatusIconOffset(r.status), r.icon) << r.status;
        EXPECT_EQ(StatusTextColor(r.status), r.colour) << r.status;
    }
    EXPECT_EQ(MemberIconOffset(true, ""), 300);
    EXPECT_EQ(MemberMarkOffset(0x0001), 900);
    EXPECT_EQ(MemberMarkOffset(0x0008), 0);
}

TEST(MemberRows, EmptyTexts)
{
    EXPECT_STREQ(MemberListEmptyText(true), "All files masked - Right click to change View options!");
    EXPECT_STREQ(MemberListEmptyText(false), "This Archive is Empty");
}

// One member of each status, 0 to 9.
class MemberFilterRows : public testing::Test
{
protected:
    // The digit in each name is its status, while the letters sort differently: by name alone the
    // list would begin c0, d5, e3. The expected sequences therefore also show that status is the
    // first sort key.
    void SetUp() override
    {
        const char* names[] = {"c0.txt", "u1.txt", "o2.txt", "e3.txt", "n4.txt",
                               "d5.txt", "k6.txt", "p7.txt", "q8.txt", "x9.txt"};
        for (int status = 0; status < 10; ++status)
            members.push_back(AddMember(doc, {names[status], status}));
    }

    // Fills and sorts a new block on each call, so a result depends on the filters passed in and
    // not on rows from an earlier call. The statuses are read back from the member table through
    // the row keys.
    std::vector<int> Statuses(const MemberFilters& filters)
    {
        CDisplayRecordBlock rows;
        EXPECT_TRUE(FillMemberRows(rows, doc, filters));
        SortMemberList(rows, doc, kMemberListSortKeys);
        std::vector<int> out;
        for (int i : rows.Order())
            out.push_back(doc.m_pMembers[rows[i].key].status);
        return out;
    }

    CZipDoc doc;
    std::vector<int> members;
};

TEST_F(MemberFilterRows, EachCommandHidesItsStatuses)
{
    struct Row
    {
        unsigned command;
        std::vector<int> statuses;
    };
    // Command 33006 hides three statuses at once, 6, 7 and 8, while the others hide one visible
    // status each. 33005 is left out because it resets the filters instead of toggling one.
    const Row table[] = {
        {33000, {0, 2, 3, 4, 6, 7, 8, 9}},
        {33001, {1, 2, 3, 4, 6, 7, 8, 9}},
        {33002, {0, 1, 2, 3, 6, 7, 8, 9}},
        {33003, {0, 1, 3, 4, 6, 7, 8, 9}},
        {33004, {0, 1, 2, 4, 6, 7, 8, 9}},
        {33006, {0, 1, 2, 3, 4, 9}},
    };
    const std::vector<int> all{0, 1, 2, 3, 4, 6, 7, 8, 9};  // 5 never
    EXPECT_EQ(Statuses(kAllMembersShown), all);
    for (const Row& r : table) {
        // Each command starts with everything shown, so the statuses missing from the result are
        // those hidden by this command alone.
        MemberFilters filters = kAllMembersShown;
        ASSERT_TRUE(ApplyFilterCommand(filters, r.command));
        EXPECT_EQ(Statuses(filters), r.statuses) << r.command;
        // Toggled on again: the same rows in the same order.
        ASSERT_TRUE(ApplyFilterCommand(filters, r.command));
        EXPECT_EQ(Statuses(filters), all) << r.command;
    }
}

TEST_F(MemberFilterRows, AllFilesShowsEverythingAgain)
{
    // Status 9 belongs to none of the six filters and stays visible with all of them off.
    MemberFilters filters{0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Statuses(filters), (std::vector<int>{9}));
    EXPECT_TRUE(ApplyFilterCommand(filters, 33005));
    EXPECT_EQ(filters, kAllMembersShown);
    // 33007 and 32999 lie just outside the command range; the false result tells the caller that
    // the command was not a filter command.
    EXPECT_FALSE(ApplyFilterCommand(filters, 33007));
    EXPECT_FALSE(ApplyFilterCommand(filters, 32999));
}

TEST(MemberFilters, DefaultsComeFromTheSettingsInRecordOrder)
{
    CZipObject settings;
    settings.m_showNew = FALSE;
    settings.m_showAbandoned = FALSE;
    // The expected value is written by position, so the order of the fields in MemberFilters
    // matters here. The two cleared settings arrive as the first and last fields, and the other
    // four keep the 1 of a newly built CZipObject.
    EXPECT_EQ(DefaultMemberFilters(settings), (MemberFilters{0, 1, 1, 1, 1, 0}));
}

// Three rows go: docs/ itself, docs/a.txt and DOCS/c.txt, since the folder is matched without
// regard to case. docs/sub/d.txt stays, because members of deeper folders are not included.
TEST(MemberRows, RemovingADirectoryEntryRemovesItsFolder)
{
    CZipDoc doc;
    const int dir = AddMember(doc, {"docs/", KS_NON_KEENPACK});
    AddMember(doc, {"docs/a.txt", KS_NON_KEENPACK});
    const int keep = AddMember(doc, {"other/b.txt", KS_NON_KEENPACK});
    AddMember(doc, {"DOCS/c.txt", KS_NON_KEENPACK});
    const int deeper = AddMember(doc, {"docs/sub/d.txt", KS_NON_KEENPACK});
    CDisplayRecordBlock rows;
    ASSERT_TRUE(FillMemberRows(rows, doc, kAllMembersShown));
    // RemoveMemberRows reports the first removed row by its number, so the rows must be numbered
    // before the call.
    rows.NumberRows();
    int firstRow = -1;
    EXPECT_EQ(RemoveMemberRows(rows, doc, dir, firstRow), 3);
    EXPECT_EQ(firstRow, 0);
    std::vector<int> left;
    for (int i : rows.Order())
        left.push_back(rows[i].key);
    EXPECT_EQ(left, (std::vector<int>{keep, deeper}));
    // A plain member takes only its own row.
    EXPECT_EQ(RemoveMemberRows(rows, doc, deeper, firstRow), 1);
    // The numbers still date from before the first removal: this row was the fifth, so 4 is
    // reported although just two rows were left.
    EXPECT_EQ(firstRow, 4);
}

TEST(MemberColumns, DetailCellsOfARow)
{
    CZipDoc doc;
    MemberRow row{"docs/big.bin", KS_UNCHANGED, 3000000000u, 1000000000u, (9 << 11) | (5 << 5)};
    const int member = AddMember(doc, row);
    // MemberRow has no date, so it is set on the stored member after adding. The year field 18
    // stands for 1998.
    doc.m_pMembers[member].central.date = (18 << 9) | (3 << 5) | 7;
    MemberColumns c;
    c.date = 80;
    c.time = 50;
    c.size = 100;
    c.ratio = 40;
    c.packed = 90;
    c.path = 60;
    const int unit = 9;
    const auto cells = MemberDetailCells(doc, member, c, unit, 200);
    struct Row
    {
        int left, right;
        bool rightAligned;
        const char* text;
    };
    // Starting at 200, the date ends at 280 and the time follows without a gap. From the size on,
    // each column begins one unit after the one before: 330 + 9 = 339, then 439 + 9 = 448. The
    // ratio is 100 - 33 = 67, and the path loses its final slash.
    const Row expected[] = {
        {200, 280, false, "Mar-07-1998"},
        {280, 330, true, " 9:05a"},
        {339, 439, true, "3,000,000,000"},
        {448, 488, true, "67%"},
        {497, 587, true, "1,000,000,000"},
        {596, 656, false, "docs"},
    };
    for (int i = 0; i < MD_COUNT; ++i) {
        EXPECT_EQ(cells[i].left, expected[i].left) << i;
        EXPECT_EQ(cells[i].right, expected[i].right) << i;
        EXPECT_EQ(cells[i].rightAligned, expected[i].rightAligned) << i;
        EXPECT_EQ(cells[i].text, expected[i].text) << i;
    }
}

TEST(MemberColumns, NarrowColumnsWidenAndTheRowHasAMinimum)
{
    // A column whose width plus gap is under 40 becomes 40 - 9 = 31 wide. The gap in this test is
    // one unit plus 1, but just 1 for the date and the path; the widths below sit on both sides of
    // the limit.
    const int unit = 9;
    MemberColumns c;
    c.lead = 42;
    c.name = 29;    // 29 + 10 < 40: widened
    c.date = 38;    // 38 + 1 < 40: widened
    c.time = 30;    // 30 + 10 = 40: kept
    c.size = 160;
    c.ratio = 20;
    c.packed = 160;
    c.path = 39;    // 39 + 1 = 40: kept
    const int total = FixMemberColumns(c, unit);
    EXPECT_EQ(c.name, 31);
    EXPECT_EQ(c.date, 31);
    EXPECT_EQ(c.time, 30);
    EXPECT_EQ(c.ratio, 31);
    EXPECT_EQ(c.path, 39);
    // The total includes a gap after each of the seven columns behind the lead: one pixel each,
    // plus a unit for all but the date. The path counts with the full gap here, although its
    // minimum test uses 1.
    EXPECT_EQ(total, 42 + 31 + 31 + 30 + 160 + 31 + 160 + 39 + 6 * unit + 7);
    // The lead is published without a gap and the date with 1; the path gets unit + 1, as in the
    // total.
    const std::array<int, 9> published{31, 42, 31 + 10, 31 + 1, 30 + 10, 160 + 10, 31 + 10, 160 + 10, 39 + 10};
    EXPECT_EQ(PublishedMemberWidths(c, unit), published);

    MemberColumns small;
    EXPECT_EQ(FixMemberColumns(small, 1), kMemberMinimumRowWidth);
}

} // namespace

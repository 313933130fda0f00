// The record block of a list view: growth in steps of 1000 that keeps
// indices, reuse of freed records, and growth failures that leave the list
// as it was.
#include "ListFixtures.h"

#include "views/DisplayRecordBlock.h"
#include "views/ListRows.h"

#include "engine/catalogue/ItemKind.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

TEST(DisplayRecordBlock, GrowsByAThousandAndKeepsIndices)
{
    CDisplayRecordBlock rows;
    std::vector<int> added;
    for (int i = 0; i < 999; ++i)
        added.push_back(rows.Append(i, IK_FILE));
    EXPECT_EQ(rows.Capacity(), 1000);
    // The free list keeps one record back, so the next add grows the block.
    added.push_back(rows.Append(999, IK_FILE));
    added.push_back(rows.Append(1000, IK_FILE));
    EXPECT_EQ(rows.Capacity(), 2000);
    ASSERT_EQ(rows.Count(), 1001);
    EXPECT_EQ(rows.Order(), added);
    for (int i = 0; i < 1001; ++i) {
        EXPECT_EQ(rows[added[i]].key, i);
        EXPECT_EQ(rows[added[i]].row, -1);
        EXPECT_EQ(rows[added[i]].flags, 0u);
    }
    EXPECT_EQ(rows[added.back()].next, -1);
    EXPECT_EQ(rows[added.front()].prev, -1);
}

TEST(DisplayRecordBlock, RemovedRecordsAreReusedAndLinksHold)
{
    CDisplayRecordBlock rows;
    const int a = rows.Append(10, IK_FILE);
    const int b = rows.Append(11, IK_FOLDER);
    const int c = rows.Append(12, IK_ZIP);
    EXPECT_EQ(rows.Remove(b), c);
    EXPECT_EQ(rows.Order(), (std::vector<int>{a, c}));
    EXPECT_EQ(rows[c].prev, a);
    EXPECT_EQ(rows.Remove(c), -1);
    EXPECT_EQ(rows.Tail(), a);
    const int d = rows.Append(13, IK_FILE);
    EXPECT_EQ(d, c);  // the last freed record comes back first
    EXPECT_EQ(rows.Remove(a), d);
    EXPECT_EQ(rows.Head(), d);
    EXPECT_EQ(rows.Find(13, false), d);
    EXPECT_EQ(rows.Find(13, true), -1);
    // Behind -1 puts a record at the front.
    const int e = rows.Add(14, -1, IK_FILE);
    EXPECT_EQ(rows.Order(), (std::vector<int>{e, d}));
}

TEST(DisplayRecordBlock, ABlockThatCannotGrowKeepsTheList)
{
    CDisplayRecordBlock rows;
    rows.Append(1, IK_FILE);
    rows.Append(2, IK_FILE);
    const std::vector<int> before = rows.Order();
    EXPECT_FALSE(rows.Reserve(INT_MAX));
    EXPECT_EQ(rows.Order(), before);
    // A refill that cannot have its room keeps the old rows.
    EXPECT_FALSE(rows.ClearForRefill(INT_MAX));
    EXPECT_EQ(rows.Order(), before);
    EXPECT_EQ(rows.Capacity(), 1000);
    EXPECT_TRUE(rows.Reserve(2500));
    EXPECT_EQ(rows.Capacity(), 3000);
    EXPECT_EQ(rows.Order(), before);
}

TEST(FileRows, FolderThenFilesAndTheLayout)
{
    CComputerDoc doc;
    const int root = AddFolder(doc, -1, "root");
    const int sub = AddFolder(doc, root, "Sub");
    const int file = AddFile(doc, root, "setup.exe", 3000000000u);
    const int zip = AddFile(doc, root, "a.zip", 5);
    CDisplayRecordBlock rows;
    rows.Append(99, IK_FILE);  // a former listing goes
    ASSERT_TRUE(FillFileRows(rows, doc, root));
    const std::vector<int> order = rows.Order();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(rows[order[0]].key, sub);
    EXPECT_EQ(rows[order[0]].kind, IK_FOLDER);
    EXPECT_EQ(rows[order[1]].key, file);
    EXPECT_EQ(rows[order[1]].kind, IK_PROGRAM);
    EXPECT_EQ(rows[order[2]].key, zip);
    EXPECT_EQ(rows[order[2]].kind, IK_ZIP);

    const RowLayout layout = LayoutFileRows(rows, doc, [](const char* text) { return 7 * int(strlen(text)); });
    EXPECT_EQ(layout.rows, 3);
    EXPECT_EQ(layout.widestName, 7 * 9);
    EXPECT_EQ(layout.largestSize, 3000000000u);
    EXPECT_EQ(rows[order[2]].row, 2);

    // Without a current folder the list is empty.
    EXPECT_TRUE(FillFileRows(rows, doc, -1));
    EXPECT_EQ(rows.Head(), -1);
}

TEST(FileRows, CatalogueHintsAddAndRemoveRows)
{
    CDisplayRecordBlock rows;
    const int current = 7;
    bool failed = true;
    const int folderRow = AddCatalogueRow(rows, current, current, 12, IK_FOLDER, failed);
    EXPECT_FALSE(failed);
    const int fileRow = AddCatalogueRow(rows, current, current, 12, IK_FILE, failed);
    // Items of another folder get no row, and that is no failure.
    EXPECT_EQ(AddCatalogueRow(rows, current, 8, 13, IK_FILE, failed), -1);
    EXPECT_FALSE(failed);
    EXPECT_EQ(rows.Order(), (std::vector<int>{folderRow, fileRow}));

    // Folder 12 and file 12 are different items.
    EXPECT_EQ(RemoveCatalogueRow(rows, current, 12, IK_FILE), RR_REMOVED);
    EXPECT_EQ(rows.Order(), (std::vector<int>{folderRow}));
    EXPECT_EQ(RemoveCatalogueRow(rows, current, 12, IK_FILE), RR_NOT_LISTED);
    EXPECT_EQ(RemoveCatalogueRow(rows, current, current, IK_FOLDER), RR_RESET);
    EXPECT_EQ(rows.Head(), -1);
    EXPECT_EQ(rows.Count(), 0);
}

TEST(FileRows, WalksAndRowLookups)
{
    CDisplayRecordBlock rows;
    std::vector<int> r;
    for (int i = 0; i < 4; ++i)
        r.push_back(rows.Append(i, IK_FILE));
    rows.NumberRows();
    EXPECT_EQ(StepRecord(rows, 1, -1), r[0]);
    EXPECT_EQ(StepRecord(rows, 2, r[1]), r[2]);
    EXPECT_EQ(StepRecord(rows, 3, r[1]), r[0]);
    EXPECT_EQ(StepRecord(rows, 3, r[0]), -1);
    EXPECT_EQ(StepRecord(rows, 4, r[0]), r[3]);
    EXPECT_EQ(StepRecord(rows, 2, r[3]), -1);
    EXPECT_EQ(RecordAtRow(rows, 2, -1), r[2]);
    EXPECT_EQ(RecordAtRow(rows, 0, r[3]), r[0]);  // backwards from a later row
    EXPECT_EQ(RecordAtRow(rows, 9, r[1]), -1);
}

} // namespace

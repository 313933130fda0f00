/*
 * Checks the sorting of linked file and folder records: most tests build a CComputerDoc in memory,
 * call a sort, then follow the links to read the new order back. Records refer to one another by
 * index, with -1 as the end mark, and a sort changes the links while the indexes handed out by
 * AddFile and AddFolder stay valid. The last test runs the list sorter alone on plain rows, from
 * two threads.
 */
#include "CatalogueFixtures.h"

#include "engine/catalogue/CatalogueSorts.h"
#include "engine/catalogue/ListSorter.h"
#include "engine/catalogue/SortKey.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace
{
// DOS times are local and count seconds in steps of two, so a seconds field of 2 means 4 seconds;
// the result is converted to UTC.
FILETIME TimeOf(WORD date, WORD time)
{
    FILETIME local, utc;
    DosDateTimeToFileTime(date, time, &local);
    LocalFileTimeToFileTime(&local, &utc);
    return utc;
}

// A folder of random files: names, sizes across the 2 GiB mark, dates and times.
class FolderSort : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        root = AddFolder(doc, -1, "root");
        folder = AddFolder(doc, root, "folder");
        // Seeding from the test parameter makes a failing list repeatable.
        std::mt19937 random(GetParam());
        const char* exts[] = {"txt", "ZIP", "exe", "doc", ""};
        for (int i = 0; i < 300; ++i) {
            std::string name = std::string(1, static_cast<char>("aBcDe"[random() % 5])) + std::to_string(random() % 50);
            const char* ext = exts[random() % 5];
            if (*ext)
                name += std::string(".") + ext;
            // About one size in four starts at 0x80000000, which a signed 32-bit compare would
            // take for negative and put first.
            const DWORD size = random() % 4 == 0 ? 0x80000000u + random() % 1000 : random() % 1000;
            // The year field counts from 1980, giving 1990 to 2019, and days stop at 28 so that
            // the date exists in every month.
            const WORD date = static_cast<WORD>(((10 + random() % 30) << 9) | ((1 + random() % 12) << 5) | (1 + random() % 28));
            const WORD time = static_cast<WORD>(((random() % 24) << 11) | ((random() % 60) << 5) | (random() % 30));
            AddFile(doc, folder, name.c_str(), size, TimeOf(date, time));
        }
    }

    CComputerDoc doc;
    int root = -1;
    int folder = -1;
};

TEST_P(FolderSort, EveryKeyAndDirectionKeepsTheListWhole)
{
    for (int key : {SK_NAME, SK_EXTENSION, SK_DATE, SK_TIME, SK_SIZE}) {
        for (int descending : {0, 1}) {
            SortKeyList keys;
            // A key's descending form is its own code plus one.
            keys.codes[0] = key + descending;
            // Names settle ties, but the check below looks only at the first key, so equal
            // neighbours pass.
            keys.codes[1] = SK_NAME;
            SortFolderFiles(doc, folder, keys);
            bool linksOk = false;
            std::vector<int> order = FilesOf(doc, folder, &linksOk);
            EXPECT_TRUE(linksOk) << key;
            // A wrong count stops the test here, since front() and back() need a non-empty list.
            ASSERT_EQ(order.size(), 300u);
            EXPECT_EQ(doc.m_pFiles[order.front()].prev, -1);
            EXPECT_EQ(doc.m_pFiles[order.back()].next, -1);
            for (size_t i = 1; i < order.size(); ++i) {
                int r = CompareFileRecordField(doc, order[i - 1], order[i], key);
                if (descending)
                    r = -r;
                ASSERT_LE(r, 0) << "key " << key + descending << " at " << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, FolderSort, testing::Values(1, 2, 3));

TEST(ListSort, SizesBeyond2GiBCompareAsUnsigned)
{
    CComputerDoc doc;
    const int root = AddFolder(doc, -1, "root");
    // Read as a signed number this is -268435456 and would sort before 10.
    const int big = AddFile(doc, root, "big", 0xF0000000u);
    const int small = AddFile(doc, root, "small", 10);
    SortKeyList bySize;
    bySize.codes[0] = SK_SIZE;
    SortFolderFiles(doc, root, bySize);
    EXPECT_EQ(FilesOf(doc, root), (std::vector<int>{small, big}));
}

TEST(ListSort, KeyFieldsOfTheTable)
{
    CComputerDoc doc;
    const int root = AddFolder(doc, -1, "root");
    const WORD date = (18 << 9) | (7 << 5) | 4;
    const int a = AddFile(doc, root, "x.txt", 5, TimeOf(date, (10 << 11) | (30 << 5) | 2));
    // Only the seconds differ, 10:30:04 against 10:30:40, and the time key is expected to call
    // that equal.
    const int b = AddFile(doc, root, "Y.TXT", 5, TimeOf(date, (10 << 11) | (30 << 5) | 20));
    struct { int field; int sign; } cases[] = {
        {SK_TIME, 0}, {SK_DATE, 0}, {SK_SIZE, 0}, {SK_EXTENSION, 0}, {SK_NAME, -1}, {SK_PATH, 0}, {SK_RATIO, 0},
    };
    for (const auto& c : cases) {
        int r = CompareFileRecordField(doc, a, b, c.field);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.field;
    }
    // The ratio is the percentage saved, rounded: 1 of 3 saves 66.7, so 67. Growth comes out
    // negative, and a zero size gives 0 instead of a division by zero.
    struct { uint32_t packed, size; int ratio; } ratios[] = {
        {0, 0, 0}, {50, 100, 50}, {100, 100, 0}, {50000000, 40000000, -25}, {1, 3, 67},
    };
    for (const auto& r : ratios)
        EXPECT_EQ(CompressionRatio(r.packed, r.size), r.ratio) << r.packed << "/" << r.size;
}

TEST(ListSort, ShortListsAreNotTouched)
{
    CComputerDoc doc;
    const int root = AddFolder(doc, -1, "root");
    SortKeyList keys;
    keys.codes[0] = SK_NAME;
    SortFolderFiles(doc, root, keys);
    EXPECT_EQ(doc.m_pFolders[root].firstFile, -1);
    const int only = AddFile(doc, root, "only");
    SortFolderFiles(doc, root, keys);
    EXPECT_EQ(FilesOf(doc, root), (std::vector<int>{only}));
}

TEST(ListSort, TreeSortReachesEverySiblingsChildren)
{
    CComputerDoc doc;
    const int root = AddFolder(doc, -1, "root");
    const int z = AddFolder(doc, root, "z");  // first, sorts to the end
    const int m = AddFolder(doc, root, "M");
    const int a = AddFolder(doc, root, "a");
    for (int parent : {z, m, a})
        for (const char* name : {"c", "B", "a"})
            AddFolder(doc, parent, name);
    // z heads the chain before the sort and ends it afterwards, so a walk that went on from z's
    // new next link would miss the children of M and a.
    SortFolderChildren(doc, root);
    auto names = [&](int parent) {
        std::string out;
        for (int n = doc.m_pFolders[parent].firstChild; n != -1; n = doc.m_pFolders[n].next) {
            EXPECT_EQ(doc.m_pFolders[n].parent, parent);
            out += doc.FolderName(n);
        }
        return out;
    };
    EXPECT_EQ(names(root), "aMz");
    for (int parent : {z, m, a})
        EXPECT_EQ(names(parent), "aBc");
}

TEST(ListSort, TwoThreadsSortAtOnce)
{
    struct Row { int32_t next, prev, value; };
    // Sorts a random list of rows; true when it comes out ordered and whole.
    auto sortRandomList = [](unsigned seed) {
        std::mt19937 random(seed);
        std::vector<Row> rows(20000);
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = {i + 1 < rows.size() ? static_cast<int32_t>(i + 1) : -1, static_cast<int32_t>(i) - 1,
                       static_cast<int32_t>(random() % 1000)};
        // Offsets 0 and 4 are those of next and prev within Row.
        LinkedRecords records{rows.data(), sizeof(Row), 0, 4};
        CListSorter sorter(records, [&](int a, int b) { return rows[a].value < rows[b].value; });
        int tail = -1;
        const int head = sorter.Sort(0, &tail);
        size_t count = 0;
        int prev = -1;
        // The prev test also ends the walk if the links form a loop, because coming back to a row
        // would need a second predecessor.
        for (int r = head; r != -1; prev = r, r = rows[r].next, ++count)
            if (rows[r].prev != prev || (prev != -1 && rows[prev].value > rows[r].value))
                return false;
        return count == rows.size() && prev == tail;
    };
    bool other = false;
    std::thread thread([&] { other = sortRandomList(7); });
    EXPECT_TRUE(sortRandomList(8));
    // The flag is written by the other thread, so it may be read only after the join.
    thread.join();
    EXPECT_TRUE(other);
}
}

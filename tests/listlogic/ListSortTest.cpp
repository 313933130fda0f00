// The sort keys of the lists and the row sorts over the catalogue and the
// member table.
#include "ListFixtures.h"

#include "views/DisplayRecordBlock.h"
#include "views/ListRowSorts.h"
#include "views/ListRows.h"
#include "views/ListSortOrder.h"
#include "views/MemberFilters.h"

#include "engine/archive/KeenpackStatus.h"
#include "engine/catalogue/ItemKind.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{

// Copies the four codes into a std::array, which compares by value and which GoogleTest can print
// when a check fails.
std::array<int, 4> Codes(const SortKeyList& keys)
{
    return {keys.codes[0], keys.codes[1], keys.codes[2], keys.codes[3]};
}

TEST(SortBy, Sequences)
{
    struct Row
    {
        const char* what;
        SortKeyList start;
        std::vector<int> commands;
        std::array<int, 4> result;
    };
    // A key's code is its ascending form and code + 1 its descending form. In the row with the
    // descending second, {2} becomes {3}, then {10, 3}, then {2, 10}: the 3 is recognised as the
    // name key, moves to the front and starts ascending again instead of being listed twice.
    const Row table[] = {
        {"same key twice reverses", kFileListSortKeys, {SK_NAME}, {3, 0, 0, 0}},
        {"and again goes back", kFileListSortKeys, {SK_NAME, SK_NAME}, {2, 0, 0, 0}},
        {"new key to the front", kFileListSortKeys, {SK_SIZE}, {10, 2, 0, 0}},
        {"second moves to the front once", kFileListSortKeys, {SK_SIZE, SK_NAME}, {2, 10, 0, 0}},
        {"a descending second moves too", kFileListSortKeys, {SK_NAME, SK_SIZE, SK_NAME}, {2, 10, 0, 0}},
        {"third falls out", {{SK_DATE, SK_SIZE, SK_NAME, 0}}, {SK_TIME}, {8, 6, 10, 0}},
        {"third moves to the front", {{SK_DATE, SK_SIZE, SK_NAME, 0}}, {SK_NAME}, {2, 6, 10, 0}},
        {"the fourth never changes", {{SK_DATE, SK_SIZE, SK_NAME, 30}}, {SK_TIME, SK_PATH}, {16, 8, 6, 30}},
        {"member list: status reversed", kMemberListSortKeys, {SK_STATUS}, {33, 2, 0, 0}},
        {"member list: name to the front", kMemberListSortKeys, {SK_NAME}, {2, 32, 0, 0}},
    };
    for (const Row& r : table) {
        // Works on a copy, so each row starts from its own keys and the commands of one row build
        // on each other.
        SortKeyList keys = r.start;
        for (int command : r.commands)
            SortBy(keys, command);
        EXPECT_EQ(Codes(keys), r.result) << r.what;
    }
}

TEST(SortBy, OrderOfAWindowRecord)
{
    SortKeyList keys = kMemberListSortKeys;
    // The fourth code is given a value of its own to show that neither call touches it: a saved
    // order holds three codes, and restoring one replaces the first three and leaves 30 in place.
    keys.codes[3] = 30;
    int32_t order[3] = {};
    GetSortOrder(keys, order);
    EXPECT_EQ(std::vector<int32_t>(order, order + 3), (std::vector<int32_t>{32, 2, 0}));
    const int32_t saved[3] = {11, 7, 2};
    SetSortOrder(keys, saved);
    EXPECT_EQ(Codes(keys), (std::array<int, 4>{11, 7, 2, 30}));
}

class FileRowSort : public testing::Test
{
protected:
    // The names are added out of order so that an unsorted list cannot pass. The size of b.txt is
    // above the signed 32-bit range: compared as signed it would be negative and come before the
    // 10 bytes of a.zip.
    void SetUp() override
    {
        root = AddFolder(doc, -1, "root");
        AddFolder(doc, root, "beta");
        AddFolder(doc, root, "Alpha");
        AddFile(doc, root, "b.txt", 3000000000u);
        AddFile(doc, root, "a.zip", 10);
        AddFile(doc, root, "c.doc", 2000);
    }

    std::vector<std::string> SortedNames(SortKeyList keys)
    {
        CDisplayRecordBlock rows;
        // EXPECT is used here because the ASSERT macros return without a value and so cannot stand
        // in a function that returns names.
        EXPECT_TRUE(FillFileRows(rows, doc, root));
        SortFileList(rows, doc, keys);
        EXPECT_TRUE(LinksHold(rows));
        std::vector<std::string> names;
        // A row's key is an index whose meaning depends on the kind: into the folders for
        // IK_FOLDER, into the files otherwise.
        for (int i : rows.Order())
            names.push_back(rows[i].kind == IK_FOLDER ? doc.FolderName(rows[i].key) : doc.FileName(rows[i].key));
        return names;
    }

    CComputerDoc doc;
    int root = -1;
};

TEST_F(FileRowSort, FoldersFirstUnlessExtensionDescends)
{
    using Names = std::vector<std::string>;
    EXPECT_EQ(SortedNames(kFileListSortKeys), (Names{"Alpha", "beta", "a.zip", "b.txt", "c.doc"}));
    // Descending names reverse the files but leave Alpha before beta. With a descending extension
    // the folders go to the end and are reversed as well.
    EXPECT_EQ(SortedNames({{SK_NAME + 1}}), (Names{"Alpha", "beta", "c.doc", "b.txt", "a.zip"}));
    EXPECT_EQ(SortedNames({{SK_SIZE}}), (Names{"Alpha", "beta", "a.zip", "c.doc", "b.txt"}));
    EXPECT_EQ(SortedNames({{SK_EXTENSION + 1}}), (Names{"a.zip", "b.txt", "c.doc", "beta", "Alpha"}));
}

TEST(MemberRowSort, StatusThenNameAndTheMemberFields)
{
    CZipDoc doc;
    // The fields are name, status, size, packed size and time. The values contain ties on purpose:
    // two equal sizes, two equal statuses, and three times that differ in the lowest bits alone.
    const MemberRow added[] = {
        {"b.txt", KS_UNCHANGED, 100, 50, 0x4000},
        {"dir/d.txt", KS_NEW, 0, 0, 0x4001},
        {"c.txt", KS_CHANGED, 100, 10, 0x3000},
        {"a.txt", KS_UNCHANGED, 5000000, 4000000, 0x4002},
    };
    std::vector<int> members;
    for (const MemberRow& s : added)
        members.push_back(AddMember(doc, s));
    CDisplayRecordBlock rows;
    ASSERT_TRUE(FillMemberRows(rows, doc, kAllMembersShown));
    // The same rows are sorted again and again, each time starting from the order the last call
    // left. Every key list below settles all four positions by itself, so the results do not
    // depend on that starting order.
    auto sorted = [&](const SortKeyList& keys) {
        SortMemberList(rows, doc, keys);
        EXPECT_TRUE(LinksHold(rows));
        std::vector<int> order;
        for (int i : rows.Order())
            order.push_back(rows[i].key);
        return order;
    };
    const int b = members[0], dirA = members[1], c = members[2], a = members[3];
    EXPECT_EQ(sorted(kMemberListSortKeys), (std::vector<int>{c, a, b, dirA}));
    // Times differing only in the two-second field are equal; name decides.
    EXPECT_EQ(sorted({{SK_TIME, SK_NAME}}), (std::vector<int>{c, a, b, dirA}));
    // b and c both have 100 bytes, so the second key decides between them, ascending even though
    // the size descends.
    EXPECT_EQ(sorted({{SK_SIZE + 1, SK_NAME}}), (std::vector<int>{a, b, c, dirA}));
    // Ratios: b 50%, c 90%, a 20%, the empty member 0%.
    EXPECT_EQ(sorted({{SK_RATIO}}), (std::vector<int>{dirA, a, b, c}));
    // Descending paths put the member in dir before the three whose path is empty, and the name
    // then orders those.
    EXPECT_EQ(sorted({{SK_PATH + 1, SK_NAME}}), (std::vector<int>{dirA, a, b, c}));
    // The sort moves rows only: the member table keeps its order.
    std::vector<int> table;
    // Walks the table's own next links and compares them with the order of adding.
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
        table.push_back(m);
    EXPECT_EQ(table, members);
}

} // namespace

/*
 * Pins the byte form of the two nested lists in a Keenpack block, folders and source records. Flat
 * vectors whose entries carry a depth are encoded, compared with known bytes or sizes, and parsed
 * back, including how many bytes the parser used. The refusals then cover trees that cannot be
 * written and byte runs that end too early or hold a name that is too long.
 */
#include "engine/archive/KeenpackBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const std::string& s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

} // namespace

TEST(KeenpackBlock, FolderListIsNestedDepthFirst)
{
    // c:            top folder of drive C
    //   Data
    //     Old
    //   Docs
    // d:
    std::vector<KeenpackFolderEntry> folders = {{0, "c:"}, {1, "Data"}, {2, "Old"}, {1, "Docs"}, {0, "d:"}};
    std::vector<uint8_t> out;
    ASSERT_TRUE(AppendFolderList(folders, out));
    using namespace std::string_literals;
    // A name ends with a NUL, its children follow, and one more NUL closes their list. After Old
    // come the end of its own empty list and the end of Data's; after Docs, the end of its list
    // and of c:'s; after d:, the end of its list and of the top one. The s suffix keeps the NULs
    // inside the literal.
    EXPECT_EQ(out, Bytes("c:\0Data\0Old\0\0\0Docs\0\0\0d:\0\0\0"s));

    std::vector<KeenpackFolderEntry> back;
    size_t used = 0;
    out.push_back(0x77);   // what follows the list is not taken
    ASSERT_TRUE(ParseFolderList(out.data(), out.size(), back, used));
    EXPECT_EQ(used, out.size() - 1);
    ASSERT_EQ(back.size(), folders.size());
    for (size_t i = 0; i < folders.size(); ++i)
    {
        EXPECT_EQ(back[i].depth, folders[i].depth);
        EXPECT_EQ(back[i].name, folders[i].name);
    }

    std::vector<uint8_t> empty;
    ASSERT_TRUE(AppendFolderList({}, empty));
    // An empty tree is not zero bytes: the end of the top list is still written.
    EXPECT_EQ(empty, std::vector<uint8_t>{0});
}

TEST(KeenpackBlock, SourceListRoundTrip)
{
    std::vector<KeenpackSourceEntry> records(3);
    records[0] = {0, {0x8020, 0, -1, 0}, "*.*"};
    records[1] = {1, {0xC020, 1, 0, 0}, "*.tmp"};
    records[2] = {0, {0x8000, 2, -1, 0}, "*.txt"};
    std::vector<uint8_t> out;
    ASSERT_TRUE(AppendSourceList(records, out));
    // Besides the fixed bodies, the names take 4, 6 and 6 bytes with their NULs. The last 4 are
    // list ends, one for the children of each of the three records and one for the top list.
    EXPECT_EQ(out.size(), 3 * kKeenpackSourceBodySize + 4 + 6 + 6 + 4);
    EXPECT_EQ(out[18], 4) << "name length counts the NUL";

    std::vector<KeenpackSourceEntry> back;
    size_t used = 0;
    ASSERT_TRUE(ParseSourceList(out.data(), out.size(), back, used));
    EXPECT_EQ(used, out.size());
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].depth, 1);
    EXPECT_EQ(back[1].name, "*.tmp");
    EXPECT_EQ(back[1].body.optionWord, 0xC020);
    EXPECT_EQ(back[1].body.baseSerial, 0);
    EXPECT_EQ(back[2].body.folderSerial, 2);
}

TEST(KeenpackBlock, RefusesBadTreesAndBadBytes)
{
    std::vector<uint8_t> out;
    EXPECT_FALSE(AppendFolderList({{1, "deep"}}, out)) << "the first entry has depth 0";
    EXPECT_FALSE(AppendFolderList({{0, "a"}, {2, "b"}}, out)) << "a depth may grow by one";
    EXPECT_FALSE(AppendFolderList({{0, ""}}, out)) << "an empty name is a list end";
    EXPECT_FALSE(AppendFolderList({{0, std::string(260, 'x')}}, out));

    using namespace std::string_literals;
    std::vector<KeenpackFolderEntry> folders;
    size_t used = 0;
    // In order: the child list is missing, the top list has no end, the name has no NUL, there are
    // no bytes at all, and a properly closed name is too long.
    for (const std::string& bad : {"a\0"s, "a\0\0"s, "abc"s, ""s, std::string(300, 'x') + "\0\0\0"s})
    {
        auto bytes = Bytes(bad);
        EXPECT_FALSE(ParseFolderList(bytes.data(), bytes.size(), folders, used)) << bad.size();
    }

    std::vector<uint8_t> records;
    ASSERT_TRUE(AppendSourceList({{0, {0x8000, 0, -1, 0}, "*.*"}}, records));
    // Cuts the valid list at every length short of the whole. The final list end counts too, so
    // even one missing byte must be refused.
    for (size_t cut = 0; cut < records.size(); ++cut)
    {
        std::vector<KeenpackSourceEntry> back;
        EXPECT_FALSE(ParseSourceList(records.data(), cut, back, used)) << cut;
    }
    // Byte 18 is the name length of the first record, 4 for *.* with its NUL; 200 points beyond
    // the buffer.
    records[18] = 200;   // a name length past the bytes
    std::vector<KeenpackSourceEntry> back;
    EXPECT_FALSE(ParseSourceList(records.data(), records.size(), back, used));
}

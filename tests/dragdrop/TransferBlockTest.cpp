// The transfer blocks byte for byte, as a receiver gets them, and the
// readers of blocks that come from outside.
#include "DragDropFixture.h"

#include "engine/catalogue/IdList.h"
#include "operations/DropList.h"
#include "operations/Dragger.h"
#include "operations/TransferBlocks.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <shlobj.h>

namespace {

using TransferBlockTest = DragDropTest;

std::vector<uint8_t> Header(uint32_t offset = 20)
{
    std::vector<uint8_t> bytes(20, 0);
    bytes[0] = static_cast<uint8_t>(offset);
    return bytes;
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::string& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string PathOfIdList(LPCITEMIDLIST list)
{
    char path[MAX_PATH] = {};
    return SHGetPathFromIDListA(list, path) ? path : "";
}

// A received CF_HDROP is the header, each name and its NUL, and one more NUL.
TEST_F(TransferBlockTest, GetDataGivesExactDropFilesBytes)
{
    struct Case
    {
        std::vector<std::string> names;
        std::vector<uint8_t> bytes;
        size_t size;
    };
    const Case cases[] = {
        {{"a", "bc"}, Concat(Header(), std::string("a\0bc\0\0", 6)), 26},
        {{}, Concat(Header(), std::string("\0", 1)), 21},
        {{"", "a"}, Concat(Header(), std::string("a\0\0", 3)), 23},  // a missing path changes nothing
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.bytes.size(), c.size);
        RenderWith([&](int kind) { return kind == 1 ? DropFilesOf(c.names) : nullptr; });
        CDataObject* data = NewOfferedDataObject();
        FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium = {};
        ASSERT_EQ(data->GetData(&format, &medium), S_OK);
        EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
        EXPECT_EQ(medium.pUnkForRelease, nullptr);
        EXPECT_EQ(g_Dragger.m_nFileListSize, static_cast<int>(c.bytes.size()));
        ASSERT_GE(GlobalSize(medium.hGlobal), c.bytes.size());
        EXPECT_EQ(BytesOf(medium.hGlobal, c.bytes.size()), c.bytes);
        std::vector<std::string> paths;
        EXPECT_TRUE(ReadDropList(medium.hGlobal, paths));
        ReleaseStgMedium(&medium);
        data->Release();
    }
}

// A list that cannot grow is not handed on shortened: the block goes, and
// the user is told.
TEST_F(TransferBlockTest, ListThatCannotGrowEndsWithMessage)
{
    ScriptedPrompts prompts(IDOK);
    const DWORD saved = CDragger::SetBlockLimit(30);
    ASSERT_NE(g_Dragger.NewDropFiles(), nullptr);
    EXPECT_NE(g_Dragger.AddDropFile("abcdefgh"), nullptr);   // 21 + 9: just fits
    EXPECT_EQ(g_Dragger.AddDropFile("x"), nullptr);
    EXPECT_EQ(g_Dragger.m_hCurrentBlock, nullptr);
    EXPECT_EQ(g_Dragger.AddDropFile("y"), nullptr);
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].kind, "message");

    ASSERT_NE(g_Dragger.NewIdList(2, nullptr), nullptr);
    EXPECT_EQ(g_Dragger.AddIdListItem(nullptr, "C:\\windows"), nullptr);
    EXPECT_EQ(prompts.Seen().size(), 2u);
    CDragger::SetBlockLimit(saved);
}

// Three items of one folder: the count, four offsets (the first 20), the
// folder's absolute list and three lists relative to it.
TEST_F(TransferBlockTest, IdArrayOfThreeItemsResolvesToTheirPaths)
{
    TestFolder folder;
    const char* names[] = {"one.txt", "two.zip", "three"};
    folder.WriteFile("one.txt", "1");
    folder.WriteFile("two.zip", "2");
    CreateDirectoryA((folder / "three").c_str(), nullptr);

    ASSERT_NE(g_Dragger.NewIdList(3, folder.Path().c_str()), nullptr);
    EXPECT_EQ(g_Dragger.m_nItemCounter, 1u);
    for (const char* name : names)
        g_Dragger.AddIdListItem(folder.Path().c_str(), name);
    HGLOBAL block = g_Dragger.m_hCurrentBlock;
    ASSERT_NE(block, nullptr);
    const size_t size = static_cast<size_t>(g_Dragger.m_nIdArraySize);
    const std::vector<uint8_t> bytes = BytesOf(block, size);
    EXPECT_EQ(GetLe32(bytes.data()), 3u);
    EXPECT_EQ(GetLe32(bytes.data() + 4), 20u);
    EXPECT_EQ(g_Dragger.m_nWriteOffset + 2, size);  // two bytes more than the content

    std::vector<CidaList> lists;
    ASSERT_TRUE(ReadCida(bytes.data(), bytes.size(), lists));
    ASSERT_EQ(lists.size(), 4u);
    auto listAt = [&](const CidaList& l) { return reinterpret_cast<LPCITEMIDLIST>(bytes.data() + l.offset); };
    EXPECT_EQ(lstrcmpiA(PathOfIdList(listAt(lists[0])).c_str(), folder.Path().c_str()), 0);
    for (int i = 0; i < 3; ++i) {
        LPITEMIDLIST whole = ILCombine(listAt(lists[0]), listAt(lists[i + 1]));
        EXPECT_EQ(lstrcmpiA(PathOfIdList(whole).c_str(), (folder / names[i]).c_str()), 0) << names[i];
        ILFree(whole);
    }
    GlobalFree(block);
}

// An item that is gone leaves a shorter array, never a dangling entry; a
// folder that does not exist gives no array; without a folder the parent is
// empty and the item's list absolute.
TEST_F(TransferBlockTest, IdArrayEdges)
{
    TestFolder folder;
    folder.WriteFile("kept.txt", "k");
    EXPECT_EQ(g_Dragger.NewIdList(1, (folder / "no such folder").c_str()), nullptr);
    EXPECT_EQ(g_Dragger.m_hCurrentBlock, nullptr);

    ASSERT_NE(g_Dragger.NewIdList(2, folder.Path().c_str()), nullptr);
    g_Dragger.AddIdListItem(folder.Path().c_str(), nullptr);  // a missing name changes nothing
    g_Dragger.AddIdListItem(folder.Path().c_str(), "");
    g_Dragger.AddIdListItem(folder.Path().c_str(), "gone.txt");
    g_Dragger.AddIdListItem(folder.Path().c_str(), "kept.txt");
    g_Dragger.AddIdListItem(folder.Path().c_str(), "kept.txt");  // past the count: no entry
    std::vector<uint8_t> bytes = BytesOf(g_Dragger.m_hCurrentBlock, g_Dragger.m_nIdArraySize);
    std::vector<CidaList> lists;
    ASSERT_TRUE(ReadCida(bytes.data(), bytes.size(), lists));
    EXPECT_EQ(lists.size(), 2u);
    GlobalFree(g_Dragger.m_hCurrentBlock);

    ASSERT_NE(g_Dragger.NewIdList(1, nullptr), nullptr);
    g_Dragger.AddIdListItem(nullptr, (folder / "kept.txt").c_str());
    bytes = BytesOf(g_Dragger.m_hCurrentBlock, g_Dragger.m_nIdArraySize);
    ASSERT_TRUE(ReadCida(bytes.data(), bytes.size(), lists));
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].size, 2u);
    EXPECT_EQ(lstrcmpiA(PathOfIdList(reinterpret_cast<LPCITEMIDLIST>(bytes.data() + lists[1].offset)).c_str(),
                        (folder / "kept.txt").c_str()),
              0);
    GlobalFree(g_Dragger.m_hCurrentBlock);
}

// Dropped lists from outside: wide lists arrive as ANSI paths; a block
// that points outside itself or does not end is refused.
TEST_F(TransferBlockTest, DroppedListsAreCheckedBeforeReading)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        bool accepted;
        std::vector<std::string> paths;
    };
    const std::string ansi("C:\\a\0C:\\bc\0\0", 12);
    const Case cases[] = {
        {"ansi", RawDropFiles(20, false, std::vector<uint8_t>(ansi.begin(), ansi.end())), true, {"C:\\a", "C:\\bc"}},
        {"wide", RawDropFiles(20, true, WideNames({"C:\\w\\x.txt", "D:\\y"})), true, {"C:\\w\\x.txt", "D:\\y"}},
        {"later offset", RawDropFiles(24, false, {1, 2, 3, 4, 'z', 0, 0}), true, {"z"}},
        {"empty", RawDropFiles(20, false, {0}), true, {}},
        {"offset past the end", RawDropFiles(500, false, {'a', 0, 0}), false, {}},
        {"offset in the header", RawDropFiles(4, false, {'a', 0, 0}), false, {}},
        {"unterminated", RawDropFiles(20, false, {'a', 0, 'b'}), false, {}},
        {"wide unterminated", RawDropFiles(20, true, {'a', 0, 0}), false, {}},
        {"header only", RawDropFiles(20, false, {}), false, {}},
    };
    for (const Case& c : cases) {
        HGLOBAL block = BlockOf(c.bytes);
        std::vector<std::string> paths{"stale"};
        EXPECT_EQ(ReadDropList(block, paths), c.accepted) << c.what;
        EXPECT_EQ(paths, c.paths) << c.what;
        GlobalFree(block);
    }
    std::vector<std::string> paths;
    EXPECT_FALSE(ReadDropList(nullptr, paths));
}

// Hostile ID arrays: tables and lists that pass the end are refused.
TEST_F(TransferBlockTest, HostileIdArraysAreRefused)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"one item", {1, 0, 0, 0, 12, 0, 0, 0, 14, 0, 0, 0, 0, 0, 4, 0, 9, 9, 0, 0}, true},
        {"too short", {1, 0, 0}, false},
        {"count past the table", {0xFF, 0xFF, 0xFF, 0x7F, 8, 0, 0, 0, 0, 0}, false},
        {"offset into the table", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"offset past the end", {0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0}, false},
        {"item past the end", {0, 0, 0, 0, 8, 0, 0, 0, 0x20, 0, 0, 0}, false},
        {"item size 1", {0, 0, 0, 0, 8, 0, 0, 0, 1, 0, 0, 0}, false},
        {"no terminator", {0, 0, 0, 0, 8, 0, 0, 0, 4, 0, 7, 7}, false},
    };
    for (const Case& c : cases) {
        std::vector<CidaList> lists;
        EXPECT_EQ(ReadCida(c.bytes.data(), c.bytes.size(), lists), c.accepted) << c.what;
    }
}

} // namespace

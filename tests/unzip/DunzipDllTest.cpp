// dunzip32.dll through its export, over archive files on disk.
#include "UnzipTestKit.h"
#include "ZipBuilder.h"

#include <gtest/gtest.h>

namespace {

void WriteArchive(const std::string& path, const ZipFixture& fixture)
{
    std::vector<uint8_t> bytes = BuildZip(fixture);
    WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
}

UnzipCommandBlock FileBlock(uint32_t function, int item, const std::string& archive)
{
    UnzipCommandBlock block = MakeBlock(function, item);
    block.archivePath = archive.c_str();
    return block;
}

int g_nestedResult = -1;

int WINAPI CallAgain(int, int, void* user)
{
    g_nestedResult = dunzip(static_cast<UnzipCommandBlock*>(user));
    return 0;
}

}  // namespace

TEST(DunzipDll, CountsThenExtractsFromAFile)
{
    TempFolder folder;
    std::string archive = folder / "set.zip";
    WriteArchive(archive, ZipFixture{{Member("a.txt", "first"), Member("dir/b.txt", "second")}});
    UnzipCommandBlock count = FileBlock(UNZIP_FN_COUNT, -1, archive);
    ASSERT_EQ(dunzip(&count), UNZIP_OK);
    EXPECT_EQ(count.itemCount, 2u);
    std::string target = folder / "out";
    for (int i = 0; i < 2; ++i) {
        UnzipCommandBlock block = FileBlock(UNZIP_FN_EXTRACT, i, archive);
        block.targetFolder = target.c_str();
        EXPECT_EQ(dunzip(&block), UNZIP_OK);
    }
    EXPECT_EQ(ReadFileBytes(folder / "out\\a.txt"), "first");
    EXPECT_EQ(ReadFileBytes(folder / "out\\dir\\b.txt"), "second");
}

TEST(DunzipDll, SeesTheArchiveChangeBetweenCalls)
{
    TempFolder folder;
    std::string archive = folder / "set.zip";
    WriteArchive(archive, ZipFixture{{Member("a.txt", "first")}});
    UnzipCommandBlock count = FileBlock(UNZIP_FN_COUNT, -1, archive);
    ASSERT_EQ(dunzip(&count), UNZIP_OK);
    WriteArchive(archive, ZipFixture{{Member("a.txt", "rewritten"), Member("b.txt", "added")}});
    std::vector<char> memory(16);
    UnzipCommandBlock block = FileBlock(UNZIP_FN_TO_BUFFER, 1, archive);
    block.memoryBuffer = memory.data();
    block.bufferSize = uint32_t(memory.size());
    EXPECT_EQ(dunzip(&block), UNZIP_OK);
    EXPECT_EQ(std::string(memory.data(), 5), "added");
}

TEST(DunzipDll, ArchivesThatCannotBeRead)
{
    TempFolder folder;
    std::string missing = folder / "missing.zip";
    UnzipCommandBlock block = FileBlock(UNZIP_FN_COUNT, -1, missing);
    EXPECT_EQ(dunzip(&block), UNZIP_FILE_NOT_FOUND);
    std::string inMissingFolder = folder / "nowhere\\set.zip";
    block = FileBlock(UNZIP_FN_COUNT, -1, inMissingFolder);
    EXPECT_EQ(dunzip(&block), UNZIP_FILE_NOT_FOUND);
    block = FileBlock(UNZIP_FN_COUNT, -1, folder.Path());
    EXPECT_EQ(dunzip(&block), UNZIP_OPEN_ARCHIVE);
    std::string text = folder / "text.zip";
    WriteFileBytes(text, "not an archive at all");
    block = FileBlock(UNZIP_FN_COUNT, -1, text);
    EXPECT_EQ(dunzip(&block), UNZIP_BAD_STRUCTURE);
    EXPECT_EQ(dunzip(nullptr), UNZIP_SYNTAX);
}

TEST(DunzipDll, OneCallAtATime)
{
    TempFolder folder;
    std::string archive = folder / "set.zip";
    WriteArchive(archive, ZipFixture{{Member("a.txt", "first")}});
    UnzipCommandBlock nested = FileBlock(UNZIP_FN_COUNT, -1, archive);
    UnzipCommandBlock block = FileBlock(UNZIP_FN_EXTRACT, 0, archive);
    block.testOnly = 1;
    block.progressCallback = CallAgain;
    block.progressUserData = &nested;
    EXPECT_EQ(dunzip(&block), UNZIP_OK);
    EXPECT_EQ(g_nestedResult, UNZIP_BUSY);
    EXPECT_EQ(dunzip(&nested), UNZIP_OK);
}

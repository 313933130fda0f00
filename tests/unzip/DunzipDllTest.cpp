// dunzip32.dll through its export, over archive files on disk.
#include "UnzipTestKit.h"
#include "ZipBuilder.h"

#include <gtest/gtest.h>

namespace {

// The builder's bytes go through the range constructor of std::string, so zero bytes are kept and
// the length is exact; building from a C string would stop at the first zero.
void WriteArchive(const std::string& path, const ZipFixture& fixture)
{
    std::vector<uint8_t> bytes = BuildZip(fixture);
    WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
}

// The block keeps a pointer into the caller's string, not a copy. That string must stay alive and
// unchanged for as long as the block is used in calls.
UnzipCommandBlock FileBlock(uint32_t function, int item, const std::string& archive)
{
    UnzipCommandBlock block = MakeBlock(function, item);
    block.archivePath = archive.c_str();
    return block;
}

// The end of a run: the library lets the archive go.
void EndRun()
{
    // Closing concerns no member and names no archive, hence item -1 and the null path: what to
    // let go is known from the earlier calls. Tests run it while their TempFolder is still in
    // scope.
    UnzipCommandBlock block = MakeBlock(UNZIP_FN_CLOSE, -1);
    block.archivePath = nullptr;
    EXPECT_EQ(dunzip(&block), UNZIP_OK);
}

// Returns the unpacked bytes, or the text "result N" when the call fails, so a failed comparison
// prints the code. The whole buffer is returned, so size must be the exact length of the member: 5
// for "first".
std::string BufferItem(const std::string& archive, int item, size_t size)
{
    std::vector<char> memory(size);
    UnzipCommandBlock block = FileBlock(UNZIP_FN_TO_BUFFER, item, archive);
    block.memoryBuffer = memory.data();
    block.bufferSize = uint32_t(memory.size());
    int result = dunzip(&block);
    return result == UNZIP_OK ? std::string(memory.data(), size) : "result " + std::to_string(result);
}

// Carries the inner call's code out of the callback to the test. It stays at -1 if the callback is
// not run.
int g_nestedResult = -1;

// Runs while the outer dunzip call is still on the stack. The user pointer must be the block for
// the inner call, and returning 0 lets the outer call go on whatever the inner one gave.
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
    // The test does not create this folder itself, so the extraction has to make both it and the
    // "dir" below it.
    std::string target = folder / "out";
    for (int i = 0; i < 2; ++i) {
        UnzipCommandBlock block = FileBlock(UNZIP_FN_EXTRACT, i, archive);
        block.targetFolder = target.c_str();
        EXPECT_EQ(dunzip(&block), UNZIP_OK);
    }
    EXPECT_EQ(ReadFileBytes(folder / "out\\a.txt"), "first");
    EXPECT_EQ(ReadFileBytes(folder / "out\\dir\\b.txt"), "second");
    EndRun();
}

TEST(DunzipDll, SeesTheArchiveChangeBetweenCalls)
{
    TempFolder folder;
    std::string archive = folder / "set.zip";
    WriteArchive(archive, ZipFixture{{Member("a.txt", "first")}});
    UnzipCommandBlock count = FileBlock(UNZIP_FN_COUNT, -1, archive);
    ASSERT_EQ(dunzip(&count), UNZIP_OK);
    // Rewritten without EndRun, while the library may still hold the file from the count. Item 1
    // exists only in the new version, so a directory remembered from the first call could not
    // supply it.
    WriteArchive(archive, ZipFixture{{Member("a.txt", "rewritten"), Member("b.txt", "added")}});
    std::vector<char> memory(16);
    UnzipCommandBlock block = FileBlock(UNZIP_FN_TO_BUFFER, 1, archive);
    block.memoryBuffer = memory.data();
    block.bufferSize = uint32_t(memory.size());
    EXPECT_EQ(dunzip(&block), UNZIP_OK);
    EXPECT_EQ(std::string(memory.data(), 5), "added");
    EndRun();
}

TEST(DunzipDll, ArchivesThatCannotBeRead)
{
    TempFolder folder;
    std::string missing = folder / "missing.zip";
    UnzipCommandBlock block = FileBlock(UNZIP_FN_COUNT, -1, missing);
    EXPECT_EQ(dunzip(&block), UNZIP_FILE_NOT_FOUND);
    // A missing folder on the way gives the same code as a missing file, while the existing folder
    // passed as the archive below gives a different one.
    std::string inMissingFolder = folder / "nowhere\\set.zip";
    block = FileBlock(UNZIP_FN_COUNT, -1, inMissingFolder);
    EXPECT_EQ(dunzip(&block), UNZIP_FILE_NOT_FOUND);
    block = FileBlock(UNZIP_FN_COUNT, -1, folder.Path());
    EXPECT_EQ(dunzip(&block), UNZIP_OPEN_ARCHIVE);
    std::string text = folder / "text.zip";
    // These 21 bytes open and read without trouble, but are one short of the 22 that the smallest
    // end record takes, so the failure is one of structure.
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
    // Only testing the member means that no target folder has to be given.
    block.testOnly = 1;
    block.progressCallback = CallAgain;
    block.progressUserData = &nested;
    EXPECT_EQ(dunzip(&block), UNZIP_OK);
    EXPECT_EQ(g_nestedResult, UNZIP_BUSY);
    // The same block that was refused inside the callback now succeeds, which shows that the busy
    // state ends with the outer call.
    EXPECT_EQ(dunzip(&nested), UNZIP_OK);
    EndRun();
}

// Held between calls, the archive is still read anew when it changes: a
// rewrite of the same size is told by its last write time, the read-ahead
// window is forgotten with it. After the run's end it can be deleted.
TEST(DunzipDll, HeldArchiveIsReadAnewWhenItChangesAndLetGoAtTheEnd)
{
    TempFolder folder;
    std::string archive = folder / "set.zip";
    // Method 0 stores the data as it is. Since "first" and "FIRST" are both five bytes, the
    // rewritten archive keeps its size and offsets, and the size cannot give the change away.
    WriteArchive(archive, ZipFixture{{Member("a.txt", "first", 0), Member("b.txt", "other", 0)}});
    UnzipCommandBlock count = FileBlock(UNZIP_FN_COUNT, -1, archive);
    ASSERT_EQ(dunzip(&count), UNZIP_OK);
    EXPECT_EQ(BufferItem(archive, 0, 5), "first");
    WriteArchive(archive, ZipFixture{{Member("a.txt", "FIRST", 0), Member("b.txt", "OTHER", 0)}});
    // Setting times needs no more than FILE_WRITE_ATTRIBUTES, and sharing both read and write lets
    // this open succeed beside a handle the library may hold.
    HANDLE file = CreateFileA(archive.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // An explicit time is set because two writes in quick succession can end up with the same time
    // stamp, which would make the test depend on luck.
    FILETIME later = {0x12345678, 0x01dc0000};
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &later));
    CloseHandle(file);
    // Item 1 was not asked for before the rewrite, but in so small an archive its old bytes can
    // already be in the read-ahead window.
    EXPECT_EQ(BufferItem(archive, 1, 5), "OTHER");
    EXPECT_EQ(BufferItem(archive, 0, 5), "FIRST");

    // Another archive in between is read, and the first one again after it.
    std::string second = folder / "second.zip";
    WriteArchive(second, ZipFixture{{Member("c.txt", "third", 0)}});
    EXPECT_EQ(BufferItem(second, 0, 5), "third");
    EXPECT_EQ(BufferItem(archive, 1, 5), "OTHER");

    EndRun();
    EXPECT_TRUE(DeleteFileA(archive.c_str()));
    // Flags of 0 forbid replacing, so the move works only if the old name is really free. The new
    // archive then takes over a path the library has seen before, and must count one item, not
    // two.
    EXPECT_TRUE(MoveFileExA(second.c_str(), archive.c_str(), 0));
    count = FileBlock(UNZIP_FN_COUNT, -1, archive);
    ASSERT_EQ(dunzip(&count), UNZIP_OK);
    EXPECT_EQ(count.itemCount, 1u);
    EXPECT_EQ(BufferItem(archive, 0, 5), "third");
    EndRun();
    EXPECT_TRUE(DeleteFileA(archive.c_str()));
}

// The run remembers the folders it made; one removed in the middle of the
// run is made again for the next item that needs it.
TEST(DunzipDll, FolderRemovedDuringTheRunIsMadeAgain)
{
    TempFolder folder;
    std::string archive = folder / "set.zip";
    WriteArchive(archive, ZipFixture{{Member("dir/a.txt", "first"), Member("dir/b.txt", "second"),
                                      Member("c.txt", "third")}});
    UnzipCommandBlock count = FileBlock(UNZIP_FN_COUNT, -1, archive);
    ASSERT_EQ(dunzip(&count), UNZIP_OK);
    std::string target = folder / "out";
    auto extract = [&](int item) {
        UnzipCommandBlock block = FileBlock(UNZIP_FN_EXTRACT, item, archive);
        block.targetFolder = target.c_str();
        return dunzip(&block);
    };
    EXPECT_EQ(extract(0), UNZIP_OK);
    // RemoveDirectoryA removes only empty folders, so the file has to go first.
    EXPECT_TRUE(DeleteFileA((folder / "out\\dir\\a.txt").c_str()));
    EXPECT_TRUE(RemoveDirectoryA((folder / "out\\dir").c_str()));
    EXPECT_EQ(extract(1), UNZIP_OK);
    EXPECT_EQ(ReadFileBytes(folder / "out\\dir\\b.txt"), "second");
    EXPECT_TRUE(DeleteFileA((folder / "out\\dir\\b.txt").c_str()));
    EXPECT_TRUE(RemoveDirectoryA((folder / "out\\dir").c_str()));
    // This time the target itself goes too. Item 2 lies directly in it, so the top folder has to
    // be made again, not just a subfolder.
    EXPECT_TRUE(RemoveDirectoryA(target.c_str()));
    EXPECT_EQ(extract(2), UNZIP_OK);
    EXPECT_EQ(ReadFileBytes(folder / "out\\c.txt"), "third");
    EndRun();
}

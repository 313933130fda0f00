// The writer's size rules and its temporary file.
#include "engine/archive/TempArchive.h"
#include "engine/archive/WriterLimits.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <io.h>
#include <windows.h>

namespace {

struct ExtensionRow
{
    const char* name;
    bool stored;
};

TEST(WriterLimitsTest, ArchivesAndCompressedFilesAreStored)
{
    // Case doesn't matter, and the extension must match whole from the last dot: "i.tar.Z" counts
    // as .z, while "h.zipx" and a bare "zip" do not match.
    const ExtensionRow rows[] = {
        {"a.zip", true},  {"A.ZIP", true},     {"dir/b.Zoo", true}, {"c.arc", true}, {"d.lzh", true},
        {"e.arj", true},  {"f.z", true},       {"g.txt", false},    {"zip", false},  {"h.zipx", false},
        {"i.tar.Z", true}, {"", false},
    };
    for (const ExtensionRow& row : rows)
        EXPECT_EQ(HasStoredExtension(row.name, kStoredExtensions), row.stored) << row.name;
    EXPECT_TRUE(HasStoredExtension("x.gz", ".bz2;.gz"));
    // A list of separators alone holds no extension and must match nothing, rather than match an
    // empty entry.
    EXPECT_FALSE(HasStoredExtension("x.gz", ":;"));
}

struct FitRow
{
    uint64_t position;
    uint64_t size;
    bool fits;
    const char* what;
};

TEST(WriterLimitsTest, AMemberMustFitBelowTheLimitAtItsWorst)
{
    // The check counts worst-case growth, not just position plus size. Deflate's stored blocks
    // hold up to 65535 bytes and cost 5 more: 0xFFFE0000 bytes take 65535 blocks, or 327,675 extra
    // bytes, with 131,072 left before 4 GiB. An empty member at 0xFFFFF000 is refused too, with
    // 4096 bytes still left before 4 GiB.
    const FitRow rows[] = {
        {0, 0, true, "empty at the start"},
        {0, 1000, true, "small at the start"},
        {0, 0xFFFFFFFFull, false, "a source of 4 GiB"},
        {0, 0x100000000ull, false, "a source past 4 GiB"},
        {0, 0xFFFE0000ull, false, "a source whose stored blocks pass the limit"},
        {0, 0xF0000000ull, true, "a source of 3.75 GiB at the start"},
        {0xFFFFF000ull, 0, false, "at the limit"},
        {0xFFFFE000ull, 100, true, "just below the limit"},
        {0x80000000ull, 0x80000000ull, false, "two halves"},
    };
    for (const FitRow& row : rows)
        EXPECT_EQ(MemberFits(row.position, row.size, 10, 16), row.fits) << row.what;
    // Four full blocks cost 20 bytes of block headers; the bound must exceed even five blocks'
    // worth, 25.
    EXPECT_GT(WorstCaseMemberSize(65535 * 4, 0, 0), 65535u * 4 + 5 * 5);
}

TEST(WriterLimitsTest, TheTemporaryFileReplacesTheArchiveOnlyOnCommit)
{
    TestFolder folder;
    folder.WriteFile("a.zip", "old archive");
    {
        CTempArchive temp;
        ASSERT_TRUE(temp.Create(folder / "a.zip"));
        EXPECT_EQ(temp.Path().substr(0, folder.Path().size()), folder.Path());
        ASSERT_EQ(_write(temp.Descriptor(), "new archive", 11), 11);
        // Abandon deletes the file at once, while the object still lives and still gives its path.
        temp.Abandon();
        EXPECT_EQ(GetFileAttributesA(temp.Path().c_str()), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_EQ(folder.ReadFile("a.zip"), "old archive");
    {
        CTempArchive temp;
        ASSERT_TRUE(temp.Create(folder / "a.zip"));
        // Dropped without a commit: the archive stays, the file goes.
        ASSERT_EQ(_write(temp.Descriptor(), "new", 3), 3);
    }
    EXPECT_EQ(folder.ReadFile("a.zip"), "old archive");
    WIN32_FIND_DATAA found;
    // FindFirstFileA gives INVALID_HANDLE_VALUE when nothing matches, so neither block above may
    // leave a file named qmx*.
    HANDLE search = FindFirstFileA((folder / "qmx*").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE);
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    CTempArchive temp;
    ASSERT_TRUE(temp.Create(folder / "a.zip"));
    const std::string path = temp.Path();
    ASSERT_EQ(_write(temp.Descriptor(), "new archive and more", 20), 20);
    // The argument is the length to keep: of the 20 bytes written, the first 11 become the archive
    // and " and more" is cut off.
    ASSERT_TRUE(temp.Commit(11));
    EXPECT_EQ(folder.ReadFile("a.zip"), "new archive");
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace

/*
 * Exercises file opening, sharing, positioning and text translation against real files in a
 * TestFolder, and the same read, write and seek calls against memory files. Failures are checked
 * by the cause stored in CFileException, whether it is filled in by Open or thrown. Where a test
 * compares what reached the disk, an inner block closes the file object before the folder reads
 * the content back. The sharing test is driven by a table of mode pairs.
 */
#include "framework/framework.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace
{
struct ShareCase
{
    // Becomes the suffix of the generated test name, so it must be unique in the table and a valid
    // test name without spaces.
    const char* name;
    UINT first;
    UINT second;
    int cause;   // of the second open; none when it succeeds
};

class FileSharing : public testing::TestWithParam<ShareCase>
{
};

TEST_P(FileSharing, SecondOpenMeetsTheFirstOnesShareMode)
{
    const ShareCase& c = GetParam();
    TestFolder folder;
    folder.WriteFile("shared.txt", "content");
    std::string path = folder / "shared.txt";

    // Stays open to the end of the test, so its access and share mode apply to both the Open call
    // and the throwing constructor below.
    CFile first;
    ASSERT_TRUE(first.Open(path.c_str(), c.first));
    CFile second;
    CFileException error;
    BOOL opened = second.Open(path.c_str(), c.second, &error);
    if (c.cause == CFileException::none) {
        EXPECT_TRUE(opened);
    } else {
        EXPECT_FALSE(opened);
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_EQ(error.m_lOsError, ERROR_SHARING_VIOLATION);
        EXPECT_EQ(error.m_strFileName, path.c_str());
        // The throwing constructor reports the same cause.
        try {
            CFile thrown(path.c_str(), c.second);
            ADD_FAILURE() << "constructor did not throw";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }
}

// Sharing is judged in both directions: the first open must share the access the second wants, and
// the second must share the access the first already holds. WriterRefusesDenyWrite covers the
// latter: the first denies nothing, but it holds write access that the second's shareDenyWrite
// does not tolerate.
INSTANTIATE_TEST_SUITE_P(
    Modes, FileSharing,
    testing::Values(
        ShareCase{"ExclusiveRefusesReader", CFile::modeRead | CFile::shareExclusive,
                  CFile::modeRead | CFile::shareDenyNone, CFileException::sharingViolation},
        ShareCase{"DenyWriteRefusesWriter", CFile::modeRead | CFile::shareDenyWrite,
                  CFile::modeWrite | CFile::shareDenyNone, CFileException::sharingViolation},
        ShareCase{"DenyWriteAllowsReader", CFile::modeRead | CFile::shareDenyWrite,
                  CFile::modeRead | CFile::shareDenyWrite, CFileException::none},
        ShareCase{"DenyNoneAllowsWriter", CFile::modeReadWrite | CFile::shareDenyNone,
                  CFile::modeWrite | CFile::shareDenyNone, CFileException::none},
        ShareCase{"WriterRefusesDenyWrite", CFile::modeWrite | CFile::shareDenyNone,
                  CFile::modeRead | CFile::shareDenyWrite, CFileException::sharingViolation},
        ShareCase{"CompatIsExclusive", CFile::modeRead | CFile::shareCompat,
                  CFile::modeRead | CFile::shareDenyNone, CFileException::sharingViolation}),
    [](const testing::TestParamInfo<ShareCase>& info) { return std::string(info.param.name); });

TEST(File, OpenFailuresCarryTheirCause)
{
    TestFolder folder;
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open((folder / "missing.bin").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    // Here the directories are missing, not just the last name, which gives badPath instead of
    // fileNotFound. The error object is reused, so this failure must overwrite the earlier cause.
    EXPECT_FALSE(file.Open((folder / "no\\such\\folder.bin").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);
    EXPECT_FALSE(error.GetMessageText().IsEmpty());
}

TEST(File, CreateTruncatesUnlessNoTruncate)
{
    TestFolder folder;
    folder.WriteFile("f.bin", "0123456789");
    std::string path = folder / "f.bin";
    {
        // modeNoTruncate makes modeCreate keep an existing file, so the ten bytes are still there.
        CFile kept(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(kept.GetLength(), 10u);
        kept.Seek(2, CFile::begin);
        kept.Write("ab", 2);
        EXPECT_EQ(kept.SeekToEnd(), 10u);
        // The position is 10 after SeekToEnd. Cutting the file to 4 must also leave the position
        // at the new end.
        kept.SetLength(4);
        EXPECT_EQ(kept.GetPosition(), 4u);
    }
    // Writing "ab" at offset 2 gave "01ab456789", and SetLength(4) kept the first four bytes.
    EXPECT_EQ(folder.ReadFile("f.bin"), "01ab");
    {
        // The same create flag without modeNoTruncate empties the file.
        CFile fresh(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(fresh.GetLength(), 0u);
        EXPECT_EQ(fresh.GetFileName(), "f.bin");
        EXPECT_EQ(fresh.GetFilePath(), path.c_str());
    }
}

TEST(File, RemoveAndRenameReportFailures)
{
    TestFolder folder;
    folder.WriteFile("a.txt", "a");
    CFile::Rename((folder / "a.txt").c_str(), (folder / "b.txt").c_str());
    EXPECT_EQ(folder.ReadFile("b.txt"), "a");
    CFile::Remove((folder / "b.txt").c_str());
    try {
        // The first Remove has already deleted the file, so this one must throw; FAIL is reached
        // only if it does not.
        CFile::Remove((folder / "b.txt").c_str());
        FAIL() << "removed a missing file";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
}

TEST(MemFile, GrowsAndSeeks)
{
    // The write of 100 bytes goes well beyond the 16 given here, so the file has to grow.
    CMemFile file(16);
    std::string text(100, 'q');
    file.Write(text.data(), 100);
    EXPECT_EQ(file.GetLength(), 100u);
    EXPECT_EQ(file.Seek(-10, CFile::end), 90u);
    char tail[20] = {};
    // Twenty bytes are requested at position 90 of 100. The short count of 10 is how the end of
    // the file is reported; it does not throw.
    EXPECT_EQ(file.Read(tail, sizeof tail), 10u);
    // Writing past the end leaves zeros in the gap.
    file.Seek(110, CFile::begin);
    // Writing one byte at 110 makes the length 111 and leaves 100 to 109 as the gap; offset 105
    // lies inside it.
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 111u);
    file.Seek(105, CFile::begin);
    // Starts as a nonzero value so that a read which stores nothing fails the check.
    char gap = 'x';
    file.Read(&gap, 1);
    EXPECT_EQ(gap, '\0');
    try {
        file.Seek(-1, CFile::begin);
        FAIL() << "seek before the start";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
    }
}

TEST(MemFile, FixedBufferRefusesToGrow)
{
    BYTE buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The file works directly on the caller's array: its eight bytes are the initial content, and
    // writes show up in buffer.
    CMemFile file(buffer, sizeof buffer);
    EXPECT_EQ(file.GetLength(), 8u);
    BYTE b = 0;
    file.Read(&b, 1);
    EXPECT_EQ(b, 1);
    file.Seek(0, CFile::begin);
    file.Write("ab", 2);
    EXPECT_EQ(buffer[1], 'b');
    file.Seek(7, CFile::begin);
    // Only one byte is left at position 7, so two bytes would need a ninth. The write throws
    // because a caller's buffer cannot be enlarged.
    EXPECT_THROW(file.Write("xy", 2), CMemoryException);
    EXPECT_EQ(file.Detach(), buffer);
}

TEST(StdioFile, TextModeTranslatesLineEnds)
{
    TestFolder folder;
    std::string path = folder / "lines.txt";
    {
        // The block ends before the raw bytes are compared, so the stream is closed and its
        // buffered text is on disk.
        CStdioFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        out.WriteString("first\nsecond\n");
        out.WriteString("no end");
    }
    // Each "\n" was stored as "\r\n", and no line end was added after the last piece.
    EXPECT_EQ(folder.ReadFile("lines.txt"), "first\r\nsecond\r\nno end");

    CStdioFile in(path.c_str(), CFile::modeRead | CFile::typeText);
    CString line;
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "first");
    char buffer[4];
    // The size includes the terminator, so a buffer of 4 takes three characters of "second". The
    // next read continues in the same line and returns "ond".
    ASSERT_NE(in.ReadString(buffer, sizeof buffer), nullptr);
    EXPECT_STREQ(buffer, "sec");
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "ond");
    // A last line without a line end still counts as a line; the read after it is the one that
    // reports the end.
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "no end");
    EXPECT_FALSE(in.ReadString(line));
}

TEST(StdioFile, OpenReportsSharingLikeCFile)
{
    TestFolder folder;
    folder.WriteFile("x.txt", "x");
    // Keeps the file open exclusively for the rest of the test, so the stream's Open must fail and
    // report why.
    CFile holder((folder / "x.txt").c_str(), CFile::modeReadWrite | CFile::shareExclusive);
    CStdioFile file;
    CFileException error;
    EXPECT_FALSE(file.Open((folder / "x.txt").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
}
}

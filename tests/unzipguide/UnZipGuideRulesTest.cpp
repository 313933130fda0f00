// The UnZip Guide's plain rules.
#include "operations/guides/UnZipGuideRules.h"

#include <gtest/gtest.h>

TEST(UnZipGuideRules, TheProposedDestinationIsTheFolderAndTheBareArchiveName)
{
    const struct
    {
        const char* folder;
        const char* name;
        const char* proposed;
    } cases[] = {
        {"C:\\Unzipped", "guide.zip", "C:\\Unzipped\\guide"},
        {"C:\\", "guide.zip", "C:\\guide"},
        {"C:\\Unzipped\\", "guide.zip", "C:\\Unzipped\\guide"},
        {"C:\\my.folder", "noext", "C:\\my.folder\\noext"},
        {"C:\\my.folder", "two.dots.zip", "C:\\my.folder\\two.dots"},
        {"D:\\out", ".zip", "D:\\out\\.zip"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposedDestination(c.folder, c.name), c.proposed) << c.folder << " + " << c.name;
}

TEST(UnZipGuideRules, PickedNamesStopWithDotsOnceTheTextIsLong)
{
    EXPECT_EQ(PickedMembersText({}), "");
    EXPECT_EQ(PickedMembersText({"a.txt"}), "a.txt");
    EXPECT_EQ(PickedMembersText({"a.txt", "b.txt"}), "a.txt,  b.txt");
    // With abcd the text is 257 long, so that name still goes in whole and the dots stand for the
    // rest. With abcdefgh it is 261, but no name is left for dots to stand for.
    const std::string long1(250, 'x');
    // 250 + 3 separator = 253: not yet; the next name takes it past 256.
    EXPECT_EQ(PickedMembersText({long1, "abcd", "never"}), long1 + ",  abcd,  ...");
    // The last name gets no dots, however long.
    EXPECT_EQ(PickedMembersText({long1, "abcdefgh"}), long1 + ",  abcdefgh");
}

TEST(UnZipGuideRules, OnlyFullPathsAreDestinations)
{
    // C:relative hangs on the drive's current folder and \rooted on the current drive, so neither
    // is full. A wildcard or a second colon spoils a path that starts well.
    const struct
    {
        const char* path;
        bool full;
    } cases[] = {
        {"C:\\Unzipped\\guide", true}, {"c:\\", true},           {"\\\\server\\share\\x", true},
        {"relative\\x", false},        {"C:relative", false},    {"\\rooted", false},
        {"", false},                   {"C:\\a*b", false},       {"C:\\a:b", false},
        {"C:\\a?b", false},            {"\\\\\\x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsFullDestinationPath(c.path), c.full) << c.path;
}

// The "Copy (n) of" names and the parent-step check of the restore runs.
#include "operations/RestorePaths.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks three pure string functions with tables of paths, without touching the disk. CopyOfName
// learns which names are taken from a predicate that its caller passes in, so a set of strings can
// play the folder. The other two look for parent steps and replace characters that Windows refuses
// in names.
struct CopyCase
{
    const char* path;
    std::set<std::string> existing;
    const char* copy;
};

TEST(RestorePathsTest, CopyOfNameTakesTheSmallestFreeNumber)
{
    // The third row has (2) taken and (1) free and expects (1), so gaps are filled. The prefix
    // goes before the whole file name, and the dot in the folder "d.x" plays no part.
    const CopyCase cases[] = {
        {"C:\\d\\a.txt", {}, "C:\\d\\Copy (1) of a.txt"},
        {"C:\\d\\a.txt", {"C:\\d\\Copy (1) of a.txt"}, "C:\\d\\Copy (2) of a.txt"},
        {"C:\\d\\a.txt", {"C:\\d\\Copy (2) of a.txt"}, "C:\\d\\Copy (1) of a.txt"},
        {"C:\\d\\readme", {}, "C:\\d\\Copy (1) of readme"},
        {"C:\\d\\a.tar.gz", {}, "C:\\d\\Copy (1) of a.tar.gz"},
        {"C:\\d.x\\noext", {}, "C:\\d.x\\Copy (1) of noext"},
    };
    for (const CopyCase& c : cases) {
        auto exists = [&c](const std::string& p) { return c.existing.count(p) != 0; };
        EXPECT_EQ(CopyOfName(c.path, exists), c.copy) << c.path;
    }
}

TEST(RestorePathsTest, ParentSteps)
{
    // Two dots count only as a whole step between separators, so "..a" and "a.." are ordinary
    // names. Both kinds of slash separate.
    const std::pair<const char*, bool> cases[] = {
        {"C:\\d\\a.txt", false}, {"C:\\d\\..\\a.txt", true}, {"..\\a", true}, {"C:\\d\\..", true},
        {"C:/d/../a", true},     {"C:\\d\\..a\\b", false},   {"C:\\d\\a..", false},
    };
    for (auto [path, climbs] : cases)
        EXPECT_EQ(HasParentStep(path), climbs) << path;
}

TEST(RestorePathsTest, RefusedCharactersAfterTheDrive)
{
    // A colon stays only as the second character after a letter. Each refused character becomes
    // one underscore, so the length is kept; a tab counts as refused too.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\d\\a.txt", "C:\\d\\a.txt"},
        {"C:\\d\\a:b.txt", "C:\\d\\a_b.txt"},
        {"C:\\dir:x\\q?.txt", "C:\\dir_x\\q_.txt"},
        {"d:/x/<y>|\"z\"*", "d:/x/_y___z__"},
        {"C:", "C:"},
        {"\\\\server\\share\\t\tab", "\\\\server\\share\\t_ab"},
        {"a:b", "a:b"},  // a drive, even without a separator after it
        {"1:b", "1_b"},
    };
    for (auto [path, windows] : cases)
        EXPECT_EQ(WindowsPathFromArchive(path), windows) << path;
}

} // namespace

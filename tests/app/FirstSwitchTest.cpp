/*
 * Checks how ScanFirstSwitch splits a command line into a lower-case switch letter and the path
 * behind it. A line that yields no switch must give letter 0 and an empty path.
 */
#include "app/FirstSwitch.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct SwitchCase
{
    const char* line;
    char letter;
    const char* path;
};

TEST(FirstSwitchTest, ReadsTheFirstSwitchAndItsPath)
{
    // In these rows only e, v and c hand on a path; n and x drop the text after them.
    const SwitchCase cases[] = {
        {"", 0, ""},
        {"c:\\a.zip", 0, ""},
        {"/e c:\\a.zip", 'e', "c:\\a.zip"},
        {"/e    c:\\a b.zip", 'e', "c:\\a b.zip"},
        {"/ec:\\a.zip", 'e', "c:\\a.zip"},
        {"/V d:\\x", 'v', "d:\\x"},
        {"/v", 'v', ""},
        {"/v   ", 'v', ""},
        {"/C c:\\", 'c', "c:\\"},
        {"/n", 'n', ""},
        {"/N c:\\ignored", 'n', ""},
        {"/s", 's', ""},
        {"/x c:\\a.zip", 'x', ""},
        // Only the first "/" counts: the second one is part of the path.
        {"/e c:/a/b.zip", 'e', "c:/a/b.zip"},
        {"  /n /e c:\\a.zip", 'n', ""},
        {"/", 0, ""},
    };
    for (const SwitchCase& c : cases) {
        FirstSwitch found = ScanFirstSwitch(c.line);
        EXPECT_EQ(found.letter, c.letter) << c.line;
        EXPECT_EQ(found.path, c.path) << c.line;
    }
}

TEST(FirstSwitchTest, CutsAPathThatWouldNotFitThePathBuffers)
{
    std::string line = "/e " + std::string(400, 'a');
    EXPECT_EQ(ScanFirstSwitch(line).path.size(), 259u);
    // The limit counts the closing NUL, so 10 keeps 9 of the 400 characters.
    EXPECT_EQ(ScanFirstSwitch(line, 10).path, std::string(9, 'a'));
}
}

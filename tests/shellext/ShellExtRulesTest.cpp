/*
 * Checks the rules behind the shell menu as plain functions on strings and numbers, with no COM
 * object, registry or window. Most tests walk a table of inputs and expected results and print the
 * input of a failing row, so a new case is usually just a new row. The tables spell out the menu
 * texts and bracketed commands literally, so a change to either has to be made here too.
 */
#include "shellext/ShellExtRules.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
struct SegmentCase
{
    const char* path;
    const char* segment;
};

// A folder comes back with its leading backslash and without the drive, while a file directly in
// the root gives the whole root, "C:\". A bare name or an empty path gives an empty segment.
const SegmentCase kSegments[] = {
    {"C:\\Data\\a.txt", "\\Data"},
    {"C:\\a.txt", "C:\\"},
    {"C:\\Data\\Sub\\b", "\\Sub"},
    {"\\\\server\\share\\c.doc", "\\share"},
    {"a.txt", ""},
    {"", ""},
};

TEST(ShellExtRulesTest, ParentSegmentIsTheLastFolderOrTheRoot)
{
    for (const SegmentCase& c : kSegments)
        EXPECT_EQ(ParentSegment(c.path), c.segment) << c.path;
}

struct ZipCase
{
    const char* path;
    bool zip;
};

const ZipCase kZipNames[] = {
    {"A.ZIP", true},
    {"C:\\Data\\archive.zip", true},
    {"C:\\Data\\archive.Zip", true},
    {"C:\\Data\\two.parts.zipx", true},   // the extension only has to begin with "zip"
    {"C:\\x.zip\\readme", false},         // a dot in a folder is no extension
    {"C:\\x.zip\\readme.txt", false},
    {"C:\\Data\\zip", false},
    {"C:\\Data\\a.zi", false},
    {"C:\\Data\\a.", false},
    {"", false},
};

TEST(ShellExtRulesTest, ZipTestReadsTheNamesOwnExtension)
{
    for (const ZipCase& c : kZipNames)
        EXPECT_EQ(IsZipName(c.path), c.zip) << c.path;
}

// The verb is the zero-based place in one of two menus, picked by zip, so verb 0 means a different
// item in each.
struct ItemCase
{
    bool zip;
    size_t verb;
    const char* text;
    const char* help;
    const char* command;
};

const ItemCase kItems[] = {
    {true, 0, " &Extract here", "Extract all files to this folder", "[EXTRACTHERE()]"},
    {true, 1, " E&xtract to subfolder", "Extract all file(s) to new subfolder", "[EXTRACTTOSUBFOLDER()]"},
    {true, 2, " Extract &Guide...", "Open the Vexlo Extraction Guide", "[EXTRACTGUIDE()]"},
    {false, 0, " &Zip here...", "Add files to this Zip file or folder", "[ZIPHERE()]"},
    {false, 1, " Zip &Guide...", "Open the Vexlo Add Guide", "[ZIPGUIDE()]"},
};

TEST(ShellExtRulesTest, EachItemHasItsTextHelpAndCommand)
{
    for (const ItemCase& c : kItems) {
        // The assertion ends the test on null, before the item is read below.
        const ShellMenuItem* item = MenuItemOf(c.zip, c.verb);
        ASSERT_NE(item, nullptr) << c.text;
        EXPECT_STREQ(item->text, c.text);
        EXPECT_STREQ(item->help, c.help);
        EXPECT_STREQ(item->command, c.command);
    }
    EXPECT_EQ(MenuItemCount(true), 3u);
    EXPECT_EQ(MenuItemCount(false), 2u);
    // The first verb past the end of each menu: 3 items have verbs 0 to 2, 2 items have 0 and 1.
    EXPECT_EQ(MenuItemOf(true, 3), nullptr);
    EXPECT_EQ(MenuItemOf(false, 2), nullptr);
}

TEST(ShellExtRulesTest, ZipItemTextAndDropCommands)
{
    EXPECT_EQ(ZipHereOrToText(true, "\\Data"), " &Zip here...");
    EXPECT_EQ(ZipHereOrToText(false, "\\Data"), " &Zip to \\Data");
    EXPECT_EQ(ZipHereOrToText(false, "C:\\"), " &Zip to C:\\");
    EXPECT_STREQ(DropCommand(true), "[DEFDROPONZIP()]");
    EXPECT_STREQ(DropCommand(false), "[NONDEFDROPONZIP()]");
}

struct CommandCase
{
    const char* command;
    bool ok;
    const char* path;
};

const CommandCase kCommands[] = {
    {"\"C:\\Program Files\\Vexlo\\qmx32.exe\" /n", true, "C:\\Program Files\\Vexlo\\qmx32.exe"},
    {"\"C:\\qmx32.exe\"", true, "C:\\qmx32.exe"},
    {"C:\\qmx32.exe /n", false, ""},      // unquoted: no path is guessed
    {"\"C:\\qmx32.exe /n", false, ""},    // no closing quote
    {"\"\" /n", false, ""},
    {"", false, ""},
};

TEST(ShellExtRulesTest, ProgramPathIsTheQuotedStartOfTheCommand)
{
    for (const CommandCase& c : kCommands) {
        // Starts out filled, so the failing rows, which expect "", also prove that an old path is
        // cleared.
        std::string path = "stale";
        EXPECT_EQ(ProgramPathOfCommand(c.command, 259, path), c.ok) << c.command;
        EXPECT_EQ(path, c.path) << c.command;
    }
    std::string path;
    // The limit counts the characters between the quotes: 259 pass and 260 fail, as MAX_PATH is
    // 260 with the terminator.
    const std::string longest = "\"" + std::string(259, 'a') + "\" /n";
    EXPECT_TRUE(ProgramPathOfCommand(longest, 259, path));
    EXPECT_FALSE(ProgramPathOfCommand("\"" + std::string(260, 'a') + "\" /n", 259, path));
}

TEST(ShellExtRulesTest, CopyBoundedCutsAndTerminates)
{
    // Ten bytes hold nine characters and the terminator, so the long text is cut to "Extract a".
    // The shorter copy that follows must write its own terminator, or the rest of the earlier text
    // would show.
    char buffer[10];
    std::memset(buffer, '#', sizeof buffer);
    CopyBounded(buffer, sizeof buffer, "Extract all files to this folder");
    EXPECT_STREQ(buffer, "Extract a");
    CopyBounded(buffer, sizeof buffer, "short");
    EXPECT_STREQ(buffer, "short");
}
}

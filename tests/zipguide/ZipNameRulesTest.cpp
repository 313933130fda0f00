// The naming steps' reading of a typed name and step 1's picked-names text.
#include "operations/guides/ZipNameRules.h"

#include <gtest/gtest.h>

namespace
{
// Table-driven checks of two text functions that need no dialog and no disk. BuildZipName takes a
// typed name and a destination folder and gives a kind, an archive name and a full target path;
// PickedNamesText joins names into one short line. Rows hold the inputs beside the literal results
// expected.
struct NameCase
{
    const char* typed;
    const char* destination;
    int kind;
    const char* archiveName;
    const char* targetPath;
};

// Leading blanks are dropped and an existing .ZIP keeps its case. A colon counts as a drive only
// in some places: C:a stays as typed, while x:y\a is relative and goes below the destination.
// Invalid names give an empty name and path.
const NameCase kNames[] = {
    {"a", "C:\\out", kZipNamePlain, "a.zip", "C:\\out\\a.zip"},
    {"  a.ZIP", "C:\\out", kZipNamePlain, "a.ZIP", "C:\\out\\a.ZIP"},
    {"a", "C:\\", kZipNamePlain, "a.zip", "C:\\a.zip"},
    {"a", "C:\\out\\  ", kZipNamePlain, "a.zip", "C:\\out\\  a.zip"},
    {"sub\\a", "C:\\out", kZipNameRelative, "a.zip", "C:\\out\\sub\\a.zip"},
    {"\\a", "C:\\out", kZipNameRooted, "a.zip", "C:\\out\\a.zip"},
    {"\\a", "C:\\out\\", kZipNameRooted, "a.zip", "C:\\out\\a.zip"},
    {"D:\\x\\a", "C:\\out", kZipNameAbsolute, "a.zip", "D:\\x\\a.zip"},
    {"C:a", "C:\\out", kZipNameDrive, "a.zip", "C:a.zip"},
    {"x:y\\a", "C:\\out", kZipNameRelative, "a.zip", "C:\\out\\x:y\\a.zip"},
    {"a\\", "C:\\out", kZipNameInvalid, "", ""},
    {"a:", "C:\\out", kZipNameInvalid, "", ""},
    {":a", "C:\\out", kZipNameInvalid, "", ""},
    {":\\a", "C:\\out", kZipNameInvalid, "", ""},
    {"", "C:\\out", kZipNameInvalid, "", ""},
    {"   ", "C:\\out", kZipNameInvalid, "", ""},
};

TEST(ZipNameRulesTest, TypedNamesGiveTheirKindNameAndPath)
{
    for (const NameCase& c : kNames) {
        const ZipName name = BuildZipName(c.typed, c.destination);
        EXPECT_EQ(name.kind, c.kind) << c.typed;
        EXPECT_EQ(name.archiveName, c.archiveName) << c.typed;
        EXPECT_EQ(name.targetPath, c.targetPath) << c.typed;
    }
}

TEST(ZipNameRulesTest, NamesTooLongForAPathAreInvalid)
{
    const std::string destination = "C:\\" + std::string(200, 'd');
    EXPECT_EQ(BuildZipName(std::string(259, 'n'), "C:\\").kind, kZipNameInvalid);
    // The destination has 203 characters, so a backslash, 60 letters and .zip make 268, over
    // MAX_PATH's 260; with 40 letters the total is 248 and fits.
    EXPECT_EQ(BuildZipName(std::string(60, 'n'), destination).kind, kZipNameInvalid);
    EXPECT_EQ(BuildZipName(std::string(40, 'n'), destination).kind, kZipNamePlain);
    // The final name is only a, but the folder typed before it is already too long.
    EXPECT_EQ(BuildZipName(std::string(300, 'n') + "\\a", "C:\\").kind, kZipNameInvalid);
}

TEST(ZipNameRulesTest, PickedNamesAreCutAfterThirtyFiveCharacters)
{
    // The length is checked before a further name is added. In the fourth row three names with
    // their separators make 39 characters, so "..." follows; in the fifth they make 35, so dddd
    // still goes in whole. A single long name is not shortened.
    const struct
    {
        std::vector<std::string> names;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{"one.txt"}, "one.txt"},
        {{"one.txt", "two.txt"}, "one.txt,  two.txt"},
        {{"aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc", "dddd"}, "aaaaaaaaaa,  bbbbbbbbbb,  cccccccccc,  ..."},
        {{"aaaaaaaaaa", "bbbbbbbbbb", "cccccc", "dddd"}, "aaaaaaaaaa,  bbbbbbbbbb,  cccccc,  dddd"},
        {{std::string(40, 'x')}, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickedNamesText(c.names), c.text);
}
}

// The DDE server's command parser and item table: every name of the table
// in its three forms, and the texts it refuses.
#include "app/DdeCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The NUL is added by count, because appending the literal "\0" would be read as an empty C string
// and add nothing.
std::string WithNul(const std::string& text)
{
    return text + std::string(1, '\0');
}

TEST(DdeCommandTest, EveryNameParsesBareAndQuoted)
{
    for (int i = 0; i < ddeCommandCount; ++i) {
        const std::string name = kDdeCommandNames[i];
        SCOPED_TRACE(name);
        // Neither -2 nor "stale" is a result the parser is expected to give, so an output it
        // forgets to write is noticed.
        int index = -2;
        std::string argument = "stale";
        // The table's names already include the opening parenthesis, so only the close is added
        // here.
        ASSERT_TRUE(ParseDdeCommand(WithNul("[" + name + ")]"), index, argument));
        EXPECT_EQ(index, i);
        EXPECT_EQ(argument, "");
        ASSERT_TRUE(ParseDdeCommand(WithNul("[" + name + "\"C:\\dir\\a b.zip\")]"), index, argument));
        EXPECT_EQ(index, i);
        EXPECT_EQ(argument, "C:\\dir\\a b.zip");
        // Empty quotes and no quotes at all both lead to an empty argument.
        ASSERT_TRUE(ParseDdeCommand(WithNul("[" + name + "\"\")]"), index, argument));
        EXPECT_EQ(index, i);
        EXPECT_EQ(argument, "");
    }
}

struct ParseCase
{
    const char* what;
    // A std::string rather than a C string, because several rows hold a NUL inside or have none at
    // the end.
    std::string bytes;
    // -1 stands for a text that must be refused.
    int index;
    // Null means the row does not compare the argument.
    const char* argument;
};

TEST(DdeCommandTest, Table)
{
    // After the name, up to two characters count as a bare close without an argument, while three
    // or more must be a quoted argument with its full close. The wrapping of OPEN takes 10
    // characters, so 249 fillers make 259 characters with the NUL as byte 260, the last place
    // allowed. With 250 fillers it would fall on byte 261. The count 23 covers 14 characters, the
    // NUL, 7 of garbage and the literal's own NUL.
    const ParseCase kCases[] = {
        {"an open of a quoted path", WithNul("[OPEN(\"C:\\a.zip\")]"), ddeOpen, "C:\\a.zip"},
        {"NSOPEN is not OPEN", WithNul("[NSOPEN(\"C:\\a.zip\")]"), ddeNsOpen, "C:\\a.zip"},
        {"DEFEXTRACTHERE is not EXTRACTHERE", WithNul("[DEFEXTRACTHERE()]"), ddeDefExtractHere, ""},
        {"a tail of one character", WithNul("[DEFOPEN()"), ddeDefOpen, ""},
        {"no tail at all", WithNul("[EXITTHREAD("), ddeExitThread, ""},
        {"the text ends at its NUL", std::string("[PREPFORZIP()]\0garbage", 23), ddePrepForZip, ""},
        {"a NUL at byte 260", WithNul("[OPEN(\"" + std::string(259 - 10, 'x') + "\")]"), ddeOpen, nullptr},

        {"empty", WithNul(""), -1, nullptr},
        {"no data at all", std::string(), -1, nullptr},
        {"no bracket", WithNul("OPEN(\"C:\\a.zip\")]"), -1, nullptr},
        {"lower case", WithNul("[open(\"C:\\a.zip\")]"), -1, nullptr},
        {"an unknown name", WithNul("[CLOSE(\"C:\\a.zip\")]"), -1, nullptr},
        {"a name without its parenthesis", WithNul("[OPEN\"C:\\a.zip\")]"), -1, nullptr},
        {"a bracket, then a blank", WithNul("[ OPEN(\"C:\\a.zip\")]"), -1, nullptr},
        {"a parenthesis without the bracket", WithNul("[OPEN(\"C:\\a.zip\")"), -1, nullptr},
        {"a tail of three characters", WithNul("[OPEN(\")]"), -1, nullptr},
        {"three characters, not the close", WithNul("[DEFOPEN()]x"), -1, nullptr},
        {"an unquoted argument", WithNul("[OPEN(C:\\a.zip)]"), -1, nullptr},
        {"no closing quote", WithNul("[OPEN(\"C:\\a.zip)]"), -1, nullptr},
        {"no opening quote", WithNul("[OPEN(C:\\a.zip\")]"), -1, nullptr},
        {"260 bytes without a NUL", "[OPEN(\"" + std::string(260 - 10, 'x') + "\")]", -1, nullptr},
        {"a NUL only at byte 261", WithNul("[OPEN(\"" + std::string(260 - 10, 'x') + "\")]"), -1, nullptr},
    };
    for (const ParseCase& c : kCases) {
        SCOPED_TRACE(c.what);
        int index = -2;
        std::string argument = "stale";
        const bool parsed = ParseDdeCommand(c.bytes, index, argument);
        EXPECT_EQ(parsed, c.index != -1);
        EXPECT_EQ(index, c.index);
        if (c.argument != nullptr) {
            EXPECT_EQ(argument, c.argument);
        }
        // A refused text has to clear the argument, so "stale" must be gone and no caller can go
        // on with an old path.
        if (!parsed) {
            EXPECT_EQ(argument, "");
        }
    }
}

TEST(DdeCommandTest, LongestTextKeepsItsArgument)
{
    // 259 characters and the NUL: the longest accepted command.
    const std::string path(259 - 10, 'p');
    int index = -1;
    std::string argument;
    ASSERT_TRUE(ParseDdeCommand(WithNul("[OPEN(\"" + path + "\")]"), index, argument));
    EXPECT_EQ(argument, path);
}

TEST(DdeCommandTest, TextFromBytesNeedsItsNulWithin260)
{
    // The path has 8 characters, so a count of 9 takes in the literal's own NUL, and the count of
    // 8 below leaves it out.
    EXPECT_EQ(DdeTextFromBytes("C:\\a.txt", 9).value_or("none"), "C:\\a.txt");
    EXPECT_FALSE(DdeTextFromBytes("C:\\a.txt", 8).has_value());
    EXPECT_FALSE(DdeTextFromBytes(nullptr, 0).has_value());
    const std::string full(260, 'a');
    EXPECT_FALSE(DdeTextFromBytes(full.data(), full.size()).has_value());
    // 259 characters and the NUL fill the 260 bytes exactly, and the NUL is not part of the
    // resulting text.
    const std::string longest = std::string(259, 'a') + std::string(1, '\0');
    EXPECT_EQ(DdeTextFromBytes(longest.data(), longest.size()).value_or("").size(), 259u);
}

TEST(DdeCommandTest, ItemsAreFoundWithoutRegardToCase)
{
    // Each name must find its own position, which also shows that no two entries are equal apart
    // from case.
    for (int i = 0; i < ddeItemCount; ++i)
        EXPECT_EQ(FindDdeItemName(kDdeItemNames[i]), i) << kDdeItemNames[i];
    EXPECT_EQ(FindDdeItemName("[uztarget]"), ddeItemUzTarget);
    EXPECT_EQ(FindDdeItemName("[QZipSource]"), ddeItemQZipSource);
    // The whole name has to match, brackets included, so neither a missing bracket nor an extra
    // letter is forgiven.
    EXPECT_EQ(FindDdeItemName("[TARGET"), -1);
    EXPECT_EQ(FindDdeItemName("TARGET"), -1);
    EXPECT_EQ(FindDdeItemName(""), -1);
    EXPECT_EQ(FindDdeItemName("[TARGETS]"), -1);
}
} // namespace

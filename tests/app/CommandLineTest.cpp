// Both passes over the command line, the requests a second start hands
// over, and the names a browser download is moved under.
#include "app/DdeLink.h"
#include "app/DownloadMove.h"
#include "app/FirstSwitch.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// The letter comes back in lower case whatever the line used. A path is taken for e, v and q,
// while "/u c:\a.zip" gives the letter u and an empty path, leaving that path to the second pass.
TEST(CommandLineTest, FirstPassTakesQuotedPathsAndTheDropTarget)
{
    struct Case
    {
        const char* line;
        char letter;
        const char* path;
    };
    // A blank or tab between letter and path is optional, and blanks after the path are dropped.
    // Two quotes with nothing between them give an empty path.
    const Case cases[] = {
        {"/e \"c:\\a b\\x.zip\"", 'e', "c:\\a b\\x.zip"},
        {"/e\"c:\\a.zip\"", 'e', "c:\\a.zip"},
        {"/v \"c:\\dir\"  ", 'v', "c:\\dir"},
        // Only an enclosing pair goes.
        {"/e \"c:\\a.zip", 'e', "\"c:\\a.zip"},
        {"/e c:\\a\"b\".zip", 'e', "c:\\a\"b\".zip"},
        {"/e \"\"", 'e', ""},
        {"/q c:\\target.zip", 'q', "c:\\target.zip"},
        {"/Q\"c:\\t\"", 'q', "c:\\t"},
        {"/u c:\\a.zip", 'u', ""},
        {"/e\tc:\\tab.zip", 'e', "c:\\tab.zip"},
    };
    for (const Case& c : cases) {
        const FirstSwitch found = ScanFirstSwitch(c.line);
        EXPECT_EQ(found.letter, c.letter) << c.line;
        EXPECT_EQ(found.path, c.path) << c.line;
    }
}

TEST(CommandLineTest, SecondPassReadsSwitchModesAndPaths)
{
    struct Case
    {
        const char* line;
        int mode;
        // Letters that are absent are checked too, so a row with "e" also demands that the other
        // three flags are false.
        const char* flags;   // d download, e, c, v
        const char* path;
        CommandLineAction action;
    };
    using A = CommandLineAction;
    // Either case of a letter works, and the path may follow it directly, as in "/ec:\dir". In the
    // quoted "/v" row the first quote is skipped as punctuation, and the last one is left over as
    // the path.
    const Case cases[] = {
        {"/b c:\\a.zip", keenpackRebuild, "", "c:\\a.zip", A::keenpack},
        {"/F   c:\\a.zip", keenpackRefresh, "", "c:\\a.zip", A::keenpack},
        {"/uc:\\a.zip", keenpackUpdate, "", "c:\\a.zip", A::keenpack},
        {"/u \"c:\\my zips\\a.zip\"", keenpackUpdate, "", "c:\\my zips\\a.zip", A::keenpack},
        {"/u", keenpackUpdate, "", "", A::keenpack},
        {"/e    c:\\dir", keenpackNone, "e", "c:\\dir", A::openExplorer},
        {"/ec:\\dir", keenpackNone, "e", "c:\\dir", A::openExplorer},
        {"/C c:\\dir", keenpackNone, "c", "c:\\dir", A::openControlPanel},
        {"/V", keenpackNone, "v", "", A::openNavigator},
        {"/v d:\\x", keenpackNone, "v", "d:\\x", A::openNavigator},
        // "/m" takes its path from the first letter or digit on.
        {"/m  ..\\c:\\dl.zip", keenpackNone, "d", "c:\\dl.zip", A::openDownload},
        {"/m \"c:\\a b.zip\"", keenpackNone, "d", "c:\\a b.zip", A::openDownload},
        // Leading punctuation and blanks before the switch are skipped.
        {"  -/e c:\\dir", keenpackNone, "e", "c:\\dir", A::openExplorer},
        {"\"/v\"", keenpackNone, "v", "\"", A::openNavigator},
        // A line that does not start with a switch has none.
        {"c:\\a.zip", keenpackNone, "", "", A::refuse},
        {"c:\\dir /e c:\\x", keenpackNone, "", "", A::refuse},
        {"/x c:\\a.zip", keenpackNone, "", "", A::refuse},
        {"/n", keenpackNone, "", "", A::refuse},
        {"/", keenpackNone, "", "", A::refuse},
        {"", keenpackNone, "", "", A::refuse},
    };
    for (const Case& c : cases) {
        const CommandLineRequest request = ScanCommandLine(c.line);
        const std::string flags = c.flags;
        EXPECT_EQ(request.keenpackMode, c.mode) << c.line;
        EXPECT_EQ(request.download, flags.find('d') != std::string::npos) << c.line;
        EXPECT_EQ(request.explorer, flags.find('e') != std::string::npos) << c.line;
        EXPECT_EQ(request.controlPanel, flags.find('c') != std::string::npos) << c.line;
        EXPECT_EQ(request.navigator, flags.find('v') != std::string::npos) << c.line;
        EXPECT_EQ(request.path, c.path) << c.line;
        // The action is decided from the request just scanned, so each row tests the scan and the
        // decision together.
        EXPECT_EQ(DecideCommandLine(request), c.action) << c.line;
    }
}

// Everything is set at first, then the strongest request is taken away after each check. The next
// one in rank must then win, until nothing is left and the line is refused.
TEST(CommandLineTest, DecisionsComeInTheirOrder)
{
    CommandLineRequest request;
    request.keenpackMode = keenpackUpdate;
    request.navigator = request.controlPanel = request.explorer = request.download = true;
    const CommandLineAction order[] = {CommandLineAction::openDownload, CommandLineAction::openExplorer,
                                       CommandLineAction::openControlPanel, CommandLineAction::openNavigator,
                                       CommandLineAction::keenpack, CommandLineAction::refuse};
    // Must stand in the same order as the first four entries of the order array, since index i
    // clears the flag that has just won.
    bool* flags[] = {&request.download, &request.explorer, &request.controlPanel, &request.navigator};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(DecideCommandLine(request), order[i]) << i;
        // Steps 0 to 3 clear a flag and step 4 clears the mode, so step 5 sees an empty request
        // and expects refuse.
        if (i < 4)
            *flags[i] = false;
        else
            request.keenpackMode = keenpackNone;
    }
}

TEST(CommandLineTest, SecondPassCutsPathsToThePathBuffers)
{
    // 400 characters are cut to 259, which leaves room for the ending NUL in a buffer of 260.
    const std::string line = "/u " + std::string(400, 'a');
    EXPECT_EQ(ScanCommandLine(line).path.size(), 259u);
    // With a buffer size of 10 given, nine characters remain by the same rule.
    EXPECT_EQ(ScanCommandLine("/m " + std::string(400, 'b'), 10).path, std::string(9, 'b'));
}

TEST(CommandLineTest, SecondStartHandsOverTheFirstFlagOrTheEmptyLine)
{
    struct Case
    {
        // When several are set, explorer goes before navigator and navigator before controlPanel;
        // only one command is sent.
        bool explorer, navigator, controlPanel;
        const char* path;
        // Tells a truly empty line from one with nothing to hand over. Both have no flag and no
        // path, but only the empty line sends DEFOPEN.
        bool empty;
        const char* command;
    };
    const Case cases[] = {
        {true, false, false, "p", false, "[EXPOPEN(\"p\")]"},
        {false, true, false, "p", false, "[NAVOPEN(\"p\")]"},
        {false, false, true, "p", false, "[CPOPEN(\"p\")]"},
        {false, false, true, "", false, "[CPOPEN(\"\")]"},
        {false, false, true, "c:\\a b\\x.zip", false, "[CPOPEN(\"c:\\a b\\x.zip\")]"},
        {true, true, true, "p", false, "[EXPOPEN(\"p\")]"},
        {false, true, true, "p", false, "[NAVOPEN(\"p\")]"},
        {false, false, false, "", true, "[DEFOPEN()]"},
        // "/n", "/s", "/u x", a plain path: nothing.
        {false, false, false, "", false, ""},
        {false, false, false, "c:\\x", false, ""},
        // A quote would end the argument early: nothing goes.
        {true, false, false, "x\")][EXITTHREAD()][(\"", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HandOverCommand(c.explorer, c.navigator, c.controlPanel, c.path, c.empty), c.command) << c.path;
    // The command name is passed with its bracket and opening parenthesis, and the function adds
    // the quotes and the close.
    EXPECT_EQ(DdeOpenCommand("[NSOPEN(", "c:\\dl\\a.zip"), "[NSOPEN(\"c:\\dl\\a.zip\")]");
}

TEST(CommandLineTest, BlankLinesAndQuotes)
{
    // A null pointer counts as a blank line and must not be read.
    EXPECT_TRUE(IsBlankCommandLine(nullptr));
    EXPECT_TRUE(IsBlankCommandLine(""));
    EXPECT_TRUE(IsBlankCommandLine(" \t "));
    EXPECT_FALSE(IsBlankCommandLine(" /n"));
    // Blanks outside the quotes go first, since the pair would not be seen as enclosing otherwise.
    EXPECT_EQ(StripEnclosingQuotes("  \"c:\\a b.zip\" "), "c:\\a b.zip");
    // A lone quote is both first and last character, so it must not be taken for a pair.
    EXPECT_EQ(StripEnclosingQuotes("\""), "\"");
    // Only one pair is removed: three quotes on each side leave two.
    EXPECT_EQ(StripEnclosingQuotes("\"\"\"a\"\"\""), "\"\"a\"\"");
}

TEST(CommandLineTest, BrowserDownloadsAreZipsInTheBrowserCache)
{
    struct Case
    {
        const char* path;
        // Waives the test for the cache folder but not the one for the name, so
        // "c:\zips\a.zip.txt" is still refused.
        bool force;
        bool download;
    };
    // The cache folder has to be a folder in the path: a zip that merely bears its name does not
    // count. Case is ignored in both folder and extension. A line starting with a switch is
    // refused even though it ends in .zip.
    const Case cases[] = {
        {"c:\\win\\Temporary Internet Files\\x\\a[1].zip", false, true},
        {"c:\\win\\temporary internet files\\A.ZIP", false, true},
        {"c:\\win\\Temporary Internet Files\\a.txt", false, false},
        {"c:\\zips\\a.zip", false, false},
        {"c:\\Temporary Internet Files.zip", false, false},
        {"c:\\zips\\a.zip", true, true},
        {"c:\\zips\\a.zip.txt", true, false},
        {"/e c:\\a.zip", true, false},
        {"", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsBrowserDownload(c.path, c.force), c.download) << c.path;
}

TEST(CommandLineTest, DownloadNamesLoseTheirTagsAndNeverLeaveTheFolder)
{
    struct Case
    {
        const char* path;
        const char* name;
    };
    // Both kinds of slash end a folder part, so only the last part can survive. From it each
    // closed tag such as [1] is removed, while an unclosed bracket stays. An empty result means
    // there is no usable name, as for "..", a bare tag, or a name with a drive colon.
    const Case cases[] = {
        {"c:\\cache\\x\\setup[1].zip", "setup.zip"},
        {"c:\\cache\\a[1][2].zip", "a.zip"},
        {"c:\\cache\\plain.zip", "plain.zip"},
        {"c:\\cache\\open[.zip", "open[.zip"},
        {"c:\\cache/..\\..\\sub/../evil.zip", "evil.zip"},
        {"a.zip", "a.zip"},
        {"c:\\cache\\[1]", ""},
        {"c:\\cache\\..", ""},
        {"c:\\cache\\", ""},
        {"c:a.zip", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanDownloadName(c.path), c.name) << c.path;
}

TEST(CommandLineTest, ADownloadNeverTakesTheNameOfAFileThatIsThere)
{
    std::set<std::string> present;
    // Looks into present by reference, so each new assignment to the set changes what the next
    // call finds taken.
    auto taken = [&](const std::string& path) { return present.count(path) != 0; };
    EXPECT_EQ(FreeDownloadPath("d:\\dl", "a.zip", taken), "d:\\dl\\a.zip");
    // A folder that already ends in a backslash gets no second one.
    EXPECT_EQ(FreeDownloadPath("d:\\", "a.zip", taken), "d:\\a.zip");
    // Numbering starts at 2, so with the plain name and (2) taken the answer is (3).
    present = {"d:\\dl\\a.zip", "d:\\dl\\a (2).zip"};
    EXPECT_EQ(FreeDownloadPath("d:\\dl", "a.zip", taken), "d:\\dl\\a (3).zip");
    present = {"d:\\dl\\noext"};
    EXPECT_EQ(FreeDownloadPath("d:\\dl", "noext", taken), "d:\\dl\\noext (2)");
    // The number goes before the last dot only, which keeps "v1.2" whole; a name without a dot
    // gets it at the end.
    present = {"d:\\dl\\v1.2.zip"};
    EXPECT_EQ(FreeDownloadPath("d:\\dl", "v1.2.zip", taken), "d:\\dl\\v1.2 (2).zip");
    // Every name is reported as taken, so the search has to give up at some point and return an
    // empty path instead of running on.
    EXPECT_EQ(FreeDownloadPath("d:\\dl", "a.zip", [](const std::string&) { return true; }), "");
    EXPECT_EQ(FreeDownloadPath("", "a.zip", taken), "");
    EXPECT_EQ(FreeDownloadPath("d:\\dl", "", taken), "");
}

// A poke or request that was not sent is a failure, never taken as done.
TEST(CommandLineTest, TheDdeClientSendsNothingWithoutAConversation)
{
    EXPECT_FALSE(CDdeLink::Poke("[TARGET]", "c:\\"));
    EXPECT_FALSE(CDdeLink::Execute("[DEFOPEN()]"));
    // Disconnecting with no conversation open must do no harm, and sending must still fail
    // afterwards.
    CDdeLink::Disconnect();
    EXPECT_FALSE(CDdeLink::Poke("[TARGET]", "c:\\"));
}
}

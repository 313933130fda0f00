// The movie's commands: "Vexlo" posts a copy to the host, the window
// commands with their truth values, and "quit" and "exec" not obeyed.
#include "FlashHostFixture.h"
#include "app/PlayerRegistry.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

// Feeds commands to a player and reads the effect off its host window: posted messages, zoom
// state, scale mode and menu. The fixture creates a host with its player for each test, and Send
// hands a command straight to the player, with no movie in between. One test takes the longer way,
// through a movie file whose frame action sends the command. TakeFSCommands collects what reached
// the host. The last test does without the fixture, because it needs a window that is already
// gone.
class PlayerCommand : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so Send can use Player() without a
    // null check.
    void SetUp() override
    {
        ASSERT_TRUE(host.Create());
        ASSERT_NE(host.Player(), nullptr);
    }
    // Runs after a failed SetUp too, when there may be no window to destroy.
    void TearDown() override
    {
        if (::IsWindow(host))
            host.DestroyWindow();
    }
    void Send(const char* command, const char* argument) { host.Player()->ProcessFSCommand(command, argument); }
    CTestFlashWnd host;
};

TEST(PlayerTruthValue, NumbersTrueAndYes)
{
    struct Row { const char* text; bool truth; };
    // Numbers count by value and words as a whole, whatever their case: "0.5" is true because it
    // is not cut to 0, "0.0" is false, and neither "truex" nor "y" passes for a word.
    const Row rows[] = {{"1", true},      {"2", true},       {"-1", true},   {"0.5", true}, {"true", true},
                        {"TRUE", true},   {"YES", true},     {"yes", true},  {"0", false},  {"0.0", false},
                        {"false", false}, {"", false},       {"no", false},  {"truex", false},
                        {"y", false},     {nullptr, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text != nullptr ? row.text : "(null)");
        EXPECT_EQ(PlayerTruthValue(row.text), row.truth);
    }
}

TEST_F(PlayerCommand, VexloPostsOneCopyOfItsArgument)
{
    std::string argument = "COM:Zip";
    Send("VEXLO", argument.c_str());
    argument = "changed";  // the message holds its own copy
    EXPECT_EQ(TakeFSCommands(host), std::vector<std::string>{"COM:Zip"});
    // The whole name has to match: one letter more, one less or one in front posts nothing.
    for (const char* other : {"VexloX", "Vexl", "XVexlo", ""}) {
        SCOPED_TRACE(other);
        Send(other, "COM:Zip");
        EXPECT_TRUE(TakeFSCommands(host).empty());
    }
}

TEST_F(PlayerCommand, AMovieFrameSendsItsCommandToItsHost)
{
    TestFolder folder;
    CSwfActionWriter send;
    send.FSCommand("VEXLO", "COM:Zip").Stop();
    folder.WriteFile("send.swf", AsText(FixtureMovie(80, 60, 1, {{0, send}})));
    host.Player()->OpenURL(("file://" + (folder / "send.swf")).c_str());
    ASSERT_TRUE(host.Player()->HasMovie());
    EXPECT_EQ(TakeFSCommands(host), std::vector<std::string>{"COM:Zip"});
}

TEST_F(PlayerCommand, FullscreenMaximisesOrRestoresByTruth)
{
    struct Row { const char* argument; bool zoomed; };
    // The expected state flips from row to row, so a command that did nothing would fail at the
    // next row instead of passing on the state left behind.
    const Row rows[] = {{"1", true}, {"0", false}, {"true", true}, {"false", false},
                        {"YES", true}, {"", false}, {"7", true}, {"no", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.argument);
        Send("FullScreen", row.argument);
        EXPECT_EQ(host.IsZoomed() != FALSE, row.zoomed);
    }
}

TEST_F(PlayerCommand, AllowscaleSetsShowAllOrNoScale)
{
    Send("allowscale", "false");
    EXPECT_EQ(host.Player()->ScaleMode(), SwfNoScale);
    // Sent second, so the mode has to come back from SwfNoScale.
    Send("allowscale", "1");
    EXPECT_EQ(host.Player()->ScaleMode(), SwfShowAll);
}

TEST_F(PlayerCommand, ShowmenuTakesTheMenuAwayAndGivesItBack)
{
    // The menu has to be in m_hMenu before the window is created, so the fixture's window goes and
    // the same host object is created again.
    host.DestroyWindow();
    host.m_hMenu = ::CreateMenu();
    ::AppendMenuA(host.m_hMenu, MF_STRING, 1, "&File");
    ASSERT_TRUE(host.Create());
    HMENU menu = ::GetMenu(host);
    ASSERT_EQ(menu, host.m_hMenu);
    Send("showmenu", "0");
    EXPECT_EQ(::GetMenu(host), nullptr);
    EXPECT_FALSE(host.Player()->ShowMenu());
    Send("showmenu", "false");  // nothing left to save
    // Had the second hide saved the null menu over the first one, this would put nothing back.
    Send("showmenu", "true");
    EXPECT_EQ(::GetMenu(host), menu);
    EXPECT_TRUE(host.Player()->ShowMenu());
}

TEST_F(PlayerCommand, QuitAndExecAreNotObeyed)
{
    TestFolder folder;
    std::string marker = folder / "made";
    // Were exec obeyed, the first word alone would run; the whole line
    // would make the folder. Neither may happen.
    std::string line = "cmd.exe /c mkdir \"" + marker + "\"";
    Send("exec", line.c_str());
    Send("EXEC", line.c_str());
    Send("quit", "");
    Send("Quit", "1");
    EXPECT_TRUE(::IsWindow(host));
    EXPECT_EQ(FindPlayerWindow(host.Player()), host.GetSafeHwnd());
    EXPECT_TRUE(TakeFSCommands(host).empty());
    ::Sleep(200);
    // A process started by mistake has had the wait above to make the folder, so its absence means
    // something.
    EXPECT_EQ(::GetFileAttributesA(marker.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace

namespace {

TEST(PlayerCommandPost, AWindowThatIsGoneGetsNothingAndTheCopyIsNotPosted)
{
    CTestFlashWnd gone;
    ASSERT_TRUE(gone.Create());
    // Read before DestroyWindow, after which the object no longer holds the handle.
    HWND dead = gone.GetSafeHwnd();
    gone.DestroyWindow();
    PlayerWindow player;
    ASSERT_TRUE(RegisterPlayer(&player, dead));
    player.ProcessFSCommand("Vexlo", "COM:Zip");  // the post fails: the copy is freed there
    MSG msg;
    // A null window makes the peek cover all messages of this thread, whichever window they were
    // meant for.
    EXPECT_FALSE(::PeekMessageA(&msg, nullptr, WM_FSCOMMAND, WM_FSCOMMAND, PM_REMOVE));
    EXPECT_TRUE(UnregisterPlayer(&player));
    // Unregistered, it has no window to send to at all.
    player.ProcessFSCommand("Vexlo", "COM:Zip");
    // PostMessage with a null window puts the message in the thread's own queue, so this peek
    // would also catch a post made without checking for a window.
    EXPECT_FALSE(::PeekMessageA(&msg, nullptr, WM_FSCOMMAND, WM_FSCOMMAND, PM_REMOVE));
}

}  // namespace

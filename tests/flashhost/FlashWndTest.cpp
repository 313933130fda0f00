// The host window over its player: the registry's pairs, keys, the
// clipboard, the timers, labels and the wait for a movie's end.
#include "FlashHostFixture.h"
#include "app/PlayerRegistry.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

// Each host gets its own player, and the registry is checked in both directions, window to player
// and player to window. Destroying one host must remove its pair and leave the other's alone.
TEST(PlayerRegistry, TwoHostsTwoPlayersAndADestroyedOneLeaves)
{
    CTestFlashWnd first, second;
    ASSERT_TRUE(first.Create());
    ASSERT_TRUE(second.Create());
    PlayerWindow* a = first.Player();
    PlayerWindow* b = second.Player();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(GetWindowPlayer(first), a);
    EXPECT_EQ(GetWindowPlayer(second), b);
    EXPECT_EQ(FindPlayerWindow(a), first.GetSafeHwnd());
    EXPECT_EQ(FindPlayerWindow(b), second.GetSafeHwnd());
    first.DestroyWindow();
    EXPECT_EQ(first.Player(), nullptr);
    EXPECT_EQ(FindPlayerWindow(a), nullptr);  // compared, never followed
    EXPECT_EQ(FindPlayerWindow(b), second.GetSafeHwnd());
    // Destroying the window has already taken the pair out, so a second removal finds nothing and
    // reports failure.
    EXPECT_FALSE(UnregisterPlayer(a));
    second.DestroyWindow();
    EXPECT_EQ(FindPlayerWindow(b), nullptr);
}

TEST(PlayerKeys, KeyTableCodes)
{
    // Code 0 means the key-down has no code of its own. Letters belong here because they reach the
    // movie as characters instead.
    const std::pair<UINT, int> rows[] = {
        {VK_LEFT, 1},    {VK_RIGHT, 2}, {VK_HOME, 3}, {VK_END, 4},     {VK_INSERT, 5}, {VK_DELETE, 6},
        {VK_BACK, 8},    {VK_RETURN, 13}, {VK_UP, 14}, {VK_DOWN, 15},  {VK_PRIOR, 16}, {VK_NEXT, 17},
        {VK_TAB, 18},    {VK_ESCAPE, 19}, {0, 0},  {'A', 0},       {VK_F1, 0},     {VK_SHIFT, 0},
    };
    for (const auto& [key, code] : rows) {
        SCOPED_TRACE(key);
        EXPECT_EQ(PlayerKeyCode(key), code);
    }
}

TEST(PlayerKeys, KeyDownAndCharReachTheMovie)
{
    // A button whose key conditions each send their engine code.
    CSwfFixtureWriter w;
    w.Shape(1, SolidRect(0, 0, 400, 400, {0, 0, 255}));
    std::vector<FixtureButtonCondition> conditions;
    // 9 and 13 have conditions too, so a Tab or Enter character that got through to the movie
    // would show up as an extra report.
    for (int key : {9, 13, 18, 97})
        conditions.push_back(
            {0, static_cast<uint8_t>(key), CSwfActionWriter().FSCommand("Vexlo", std::to_string(key)).Bytes()});
    w.Button2(2, {{15, 1, 1}}, conditions);
    w.Place(2, 1);
    w.ShowFrame();
    w.End();
    TestFolder folder;
    folder.WriteFile("keys.swf", AsText(w.Movie(100, 100)));
    CTestFlashWnd host;
    ASSERT_TRUE(host.Create());
    host.Player()->OpenURL((folder / "keys.swf").c_str());
    ASSERT_TRUE(host.Player()->HasMovie());
    struct Row { UINT message; WPARAM key; std::vector<std::string> sent; };
    // Tab and Enter must act once although Windows gives a key-down and a character for each:
    // Tab's key-down sends 18 and its character 9 sends nothing. Letters go the other way round:
    // 'a' counts as a character, 'A' as a key-down does not.
    const Row rows[] = {
        {WM_KEYDOWN, VK_TAB, {"18"}}, {WM_CHAR, 9, {}},        {WM_CHAR, 13, {}}, {WM_CHAR, 8, {}},
        {WM_CHAR, 'a', {"97"}},       {WM_KEYDOWN, 'A', {}},   {WM_KEYDOWN, VK_RETURN, {"13"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        host.SendMessage(row.message, row.key, 1);
        // Taking the commands empties the queue for this host, so each row sees its own reports
        // alone.
        EXPECT_EQ(TakeFSCommands(host), row.sent);
    }
    host.DestroyWindow();
}

TEST(PlayerClipboard, TextComesBackWithoutLineFeeds)
{
    // Only the line feeds go and the carriage returns stay: "one\r\ntwo\n" keeps one \r between
    // the words and nothing at the end. A null text counts as empty.
    const std::pair<const wchar_t*, const wchar_t*> rows[] = {
        {L"one\r\ntwo\n", L"one\rtwo"}, {L"\n\n", L""}, {L"plain", L"plain"}, {nullptr, L""}};
    for (const auto& [text, kept] : rows)
        EXPECT_EQ(PlayerWithoutLineFeeds(text), kept);

    CTestFlashWnd host;
    ASSERT_TRUE(host.Create());
    host.Player()->SetClipboardText(L"first\r\nsecond\n");
    std::unique_ptr<wchar_t[]> back = host.Player()->GetClipboardText();
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back.get(), L"first\rsecond");
    // An empty text leaves the clipboard as it was.
    host.Player()->SetClipboardText(L"");
    back = host.Player()->GetClipboardText();
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back.get(), L"first\rsecond");
    host.DestroyWindow();
}

TEST(PlayerTimers, StartedOnlyWithAMovie)
{
    CTestFlashWnd host;
    ASSERT_TRUE(host.Create());
    // Without a movie the call must refuse with 0; the same arguments give 1 once a movie is
    // loaded.
    EXPECT_EQ(host.Player()->StartTimers(83, 400), 0);
    TestFolder folder;
    folder.WriteFile("m.swf", AsText(FixtureMovie(50, 50, 3)));
    host.Player()->OpenURL((folder / "m.swf").c_str());
    ASSERT_TRUE(host.Player()->HasMovie());
    EXPECT_EQ(host.Player()->StartTimers(83, 400), 1);
    host.DestroyWindow();
}

TEST(FlashWnd, GotoLabelStopsAtTheFrameAndPlayGoesOn)
{
    // Frames count from 0, so the unlabelled frame is 0, "second" is 1 and "third" is 2.
    CSwfFixtureWriter w;
    w.Shape(1, SolidRect(0, 0, 400, 400, {0, 255, 0}));
    w.Place(1, 1);
    w.ShowFrame();
    w.Label("second");
    w.ShowFrame();
    w.Label("third");
    w.ShowFrame();
    w.End();
    TestFolder folder;
    folder.WriteFile("labels.swf", AsText(w.Movie(40, 40, 12 << 8, 3)));
    CTestFlashWnd host;
    ASSERT_TRUE(host.Create());
    host.Player()->OpenURL((folder / "labels.swf").c_str());
    ASSERT_TRUE(host.Player()->HasMovie());
    EXPECT_NE(host.GotoLabel("third"), nullptr);
    EXPECT_EQ(host.GetCurrentFrame(), 2);
    EXPECT_FALSE(host.Player()->Playing());
    // An unknown label must leave the movie where it stands, here at frame 2.
    EXPECT_EQ(host.GotoLabel("nowhere"), nullptr);
    EXPECT_EQ(host.GetCurrentFrame(), 2);
    EXPECT_FALSE(host.GotoLabelAndPlay("nowhere"));
    EXPECT_TRUE(host.GotoLabelAndPlay("second"));
    EXPECT_EQ(host.GetCurrentFrame(), 1);
    EXPECT_TRUE(host.Player()->Playing());
    host.DestroyWindow();
}

class FlashWndWait : public ::testing::Test {
protected:
    // Also creates the host window, so a test calls this once, or creates the host itself when it
    // wants no movie.
    void Open(const std::vector<uint8_t>& movie)
    {
        ASSERT_TRUE(host.Create());
        folder.WriteFile("m.swf", AsText(movie));
        host.Player()->OpenURL((folder / "m.swf").c_str());
        ASSERT_TRUE(host.Player()->HasMovie());
    }
    // The milliseconds the wait took.
    ULONGLONG TimedWait()
    {
        ULONGLONG start = ::GetTickCount64();
        host.WaitWhilePlaying();
        return ::GetTickCount64() - start;
    }
    void TearDown() override
    {
        // One test lets the window close during the wait, so it may be gone already.
        if (::IsWindow(host))
            host.DestroyWindow();
    }
    // Declared before the host so that it is destroyed after it: the folder outlives the player
    // that opened a file in it.
    TestFolder folder;
    CTestFlashWnd host;
};

TEST_F(FlashWndWait, EndsWhenTheMovieStops)
{
    CSwfActionWriter stop;
    stop.Stop();
    // The stop sits on frame 3, the last of four. At 30 frames a second it is reached after about
    // 100 ms, far below the limit of 2000.
    Open(FixtureMovie(40, 40, 4, {{3, stop}}, 30 << 8));
    EXPECT_LT(TimedWait(), 2000u);
    EXPECT_FALSE(host.Player()->Playing());
    EXPECT_EQ(host.GetCurrentFrame(), 3);
}

TEST_F(FlashWndWait, WithoutAMovieReturnsAtOnce)
{
    ASSERT_TRUE(host.Create());
    EXPECT_LT(TimedWait(), 500u);
}

TEST_F(FlashWndWait, ALoopingMovieEndsAfterItsTimeOut)
{
    Open(FixtureMovie(40, 40, 2, {}, 20 << 8));  // 2 frames of 50 ms, looping
    ULONGLONG took = TimedWait();
    // One round lasts 100 ms, so a wait of 3 seconds or more shows that the time-out ended it and
    // not the end of a round. The movie plays on afterwards.
    EXPECT_GE(took, 3000u);
    EXPECT_LT(took, 8000u);
    EXPECT_TRUE(host.Player()->Playing());
}

TEST_F(FlashWndWait, AQuitEndsItAndIsPostedAgain)
{
    Open(FixtureMovie(40, 40, 2));
    ::PostQuitMessage(7);
    EXPECT_LT(TimedWait(), 2000u);
    MSG msg;
    // The wait's own message loop meets the quit and has to put it back with its exit code, or the
    // program's outer loop would never end. Removing it here keeps it from the tests that follow.
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(FlashWndWait, EndsWhenTheHostGoes)
{
    Open(FixtureMovie(40, 40, 2));
    // Posted and not sent, so the window is destroyed from inside the wait, which must notice that
    // its host is gone.
    host.PostMessage(WM_CLOSE);
    EXPECT_LT(TimedWait(), 2000u);
    EXPECT_FALSE(::IsWindow(host));
}

}  // namespace

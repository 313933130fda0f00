// A bar that allows every edge docked at each of the four, with and without
// auto-hide, against the fake shell: the messages it sends, where it stands,
// hidden and shown; the one refusal of a second auto-hide bar at an edge;
// creation; and the shell's notifications.
#include "AppBarTest.h"

#include "app/DdeLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// What ABM_SETPOS carries when the bar claims no space, because it hides or floats.
const RECT kEmpty{};

// One edge with one auto-hide setting and the rectangles expected for it. For a plain bar all
// three are equal, since it does not hide.
struct DockCase
{
    const char* name;
    int edge;
    bool autoHide;
    RECT dock;     // DockRect: the screen less the bottom taskbar, cut to 150 or 60
    RECT hidden;   // two borders of it still on the screen
    RECT shown;
};

// The screen is 1024 x 768 and the taskbar takes the bottom 30, hence 738. A right bar 150 wide
// starts at 1024 - 150 = 874. Hidden, a bar is moved out until 2 pixels remain: the left one to 2
// - 150 = -148, the right one to 1024 - 2 = 1022, the bottom one to 768 - 2 = 766.
const DockCase kDockCases[] = {
    {"left", ABE_LEFT, false, {0, 0, 150, 738}, {0, 0, 150, 738}, {0, 0, 150, 738}},
    {"top", ABE_TOP, false, {0, 0, 1024, 60}, {0, 0, 1024, 60}, {0, 0, 1024, 60}},
    {"right", ABE_RIGHT, false, {874, 0, 1024, 738}, {874, 0, 1024, 738}, {874, 0, 1024, 738}},
    {"bottom", ABE_BOTTOM, false, {0, 678, 1024, 738}, {0, 678, 1024, 738}, {0, 678, 1024, 738}},
    {"left_auto_hide", ABE_LEFT, true, {0, 0, 150, 738}, {-148, 0, 2, 738}, {0, 0, 150, 738}},
    {"top_auto_hide", ABE_TOP, true, {0, 0, 1024, 60}, {0, -58, 1024, 2}, {0, 0, 1024, 60}},
    {"right_auto_hide", ABE_RIGHT, true, {874, 0, 1024, 738}, {1022, 0, 1172, 738}, {874, 0, 1024, 738}},
    // A shown bottom bar stands at the screen's bottom, over the taskbar.
    {"bottom_auto_hide", ABE_BOTTOM, true, {0, 678, 1024, 738}, {0, 766, 1024, 826}, {0, 708, 1024, 768}},
};

class AppBarDockTest : public AppBarTest, public testing::WithParamInterface<DockCase>
{
};

TEST_P(AppBarDockTest, SendsTheShellItsRectanglesAndStandsThere)
{
    const DockCase& c = GetParam();
    TestBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    RECT dock{};
    bar->DockRect(c.edge, dock);
    EXPECT_EQ(dock, c.dock);
    // Drops what creation sent, so that the indexes into calls below count from ApplyState's first
    // message.
    m_shell.ClearCalls();
    // Written straight into the state: ApplyState is then the one step that tells the shell, and
    // the whole exchange can be compared.
    bar->m_state.autoHide = c.autoHide ? 1 : 0;
    bar->ApplyState(c.edge);
    const std::vector<FakeShell::Call> calls = m_shell.CallsOf(bar->m_hWnd);
    // Whatever the edge, the exchange opens with four auto-hide queries, indexes 0 to 3. A plain
    // bar then has ABM_QUERYPOS at 4 and ABM_SETPOS at 5; for an auto-hide bar ABM_SETAUTOHIDEBAR
    // takes 4 and moves them to 5 and 6.
    std::vector<DWORD> expected = {ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR};
    if (c.autoHide)
        expected.insert(expected.end(), {ABM_SETAUTOHIDEBAR, ABM_QUERYPOS, ABM_SETPOS, ABM_GETAUTOHIDEBAR, ABM_ACTIVATE});
    else
        expected.insert(expected.end(), {ABM_QUERYPOS, ABM_SETPOS, ABM_ACTIVATE});
    // An assertion and not an expectation, since the fixed indexes below are valid only for
    // exactly this sequence.
    ASSERT_EQ(m_shell.MessagesOf(bar->m_hWnd), expected);
    if (c.autoHide) {
        const FakeShell::Call& set = calls[4];
        EXPECT_EQ(set.edge, c.edge);
        EXPECT_EQ(set.lParam, TRUE);
        // An auto-hide bar sets its position as an empty rectangle at ABE_LEFT, whichever edge it
        // uses, so it reserves nothing. Its real edge reaches the shell through ABM_SETAUTOHIDEBAR
        // and ABM_QUERYPOS.
        const FakeShell::Call& pos = calls[6];
        EXPECT_EQ(pos.edge, ABE_LEFT);
        EXPECT_EQ(pos.rect, kEmpty);
        EXPECT_EQ(m_shell.m_autoHide[c.edge], bar->m_hWnd);
        EXPECT_EQ(m_shell.m_reserved.count(bar->m_hWnd), 0u);
    } else {
        const FakeShell::Call& pos = calls[5];
        EXPECT_EQ(pos.edge, c.edge);
        EXPECT_EQ(pos.rect, c.dock);
        ASSERT_EQ(m_shell.m_reserved.count(bar->m_hWnd), 1u);
        EXPECT_EQ(m_shell.m_reserved[bar->m_hWnd].rect, c.dock);
    }
    EXPECT_EQ(calls[4 + (c.autoHide ? 1 : 0)].edge, c.edge);   // ABM_QUERYPOS
    EXPECT_EQ(bar->State().edge, c.edge);
    EXPECT_EQ(bar->State().autoHide, c.autoHide ? 1u : 0u);

    // ApplyState leaves an auto-hide bar hidden, so the strip is checked before SetShown is called
    // at all.
    EXPECT_EQ(bar->WindowRect(), c.hidden);
    bar->SetShown(TRUE);
    EXPECT_EQ(bar->WindowRect(), c.shown);
    EXPECT_EQ(bar->m_bShown, 1);
    bar->SetShown(FALSE);
    EXPECT_EQ(bar->WindowRect(), c.hidden);
    // SetShown(FALSE) has no effect on a plain bar: it keeps its rectangle, and its shown flag
    // stays 1.
    EXPECT_EQ(bar->m_bShown, c.autoHide ? 0 : 1);
    ASSERT_FALSE(bar->m_changes.empty());
    // The last change reported is a committed one, not a proposal as made during a drag.
    EXPECT_EQ(bar->m_changes.back().proposed, FALSE);
    EXPECT_EQ(bar->m_changes.back().edge, c.edge);
    EXPECT_TRUE(m_prompts.Seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Edges, AppBarDockTest, testing::ValuesIn(kDockCases),
                         [](const testing::TestParamInfo<DockCase>& info) { return std::string(info.param.name); });

TEST_F(AppBarTest, FloatingReleasesTheSpaceAndStandsAtTheFloatingRectangle)
{
    TestBar* bar = DockedBar(ABE_LEFT, false);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(m_shell.m_reserved.count(bar->m_hWnd), 1u);
    // Going from docked to floating sends no ABM_QUERYPOS: there is no place to negotiate, only
    // the old space to give back with an empty ABM_SETPOS.
    bar->ApplyState(AppBarState::edgeFloat);
    const std::vector<FakeShell::Call> calls = m_shell.CallsOf(bar->m_hWnd);
    ASSERT_EQ(m_shell.MessagesOf(bar->m_hWnd), (std::vector<DWORD>{ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR,
                                                                    ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR,
                                                                    ABM_SETPOS, ABM_ACTIVATE}));
    EXPECT_EQ(calls[4].edge, AppBarState::edgeFloat);
    EXPECT_EQ(calls[4].rect, kEmpty);
    EXPECT_EQ(m_shell.m_reserved.count(bar->m_hWnd), 0u);
    // The default floating rectangle, 225 wide and 300 high.
    EXPECT_EQ(bar->WindowRect(), (RECT{300, 200, 525, 500}));
}

TEST_F(AppBarTest, ASecondAutoHideBarAtAnEdgeIsRefusedOnceAndDocksPlainly)
{
    TestBar* first = DockedBar(ABE_LEFT, true);
    ASSERT_NE(first, nullptr);
    TestBar* second = Bar("Second bar");
    ASSERT_NE(second, nullptr);
    m_shell.ClearCalls();
    // The second bar asks for an edge whose auto-hide place the first already holds.
    second->m_state.autoHide = 1;
    second->ApplyState(ABE_LEFT);

    const std::vector<PromptRequest> seen = m_prompts.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, "message");
    EXPECT_EQ(seen[0].text, "There is already an auto hidden window on this edge.\n"
                            "Only one auto hidden window is allowed on each edge.");
    EXPECT_EQ(seen[0].caption, "Second bar");
    EXPECT_EQ(seen[0].style, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(seen[0].owner, second->m_hWnd);

    // The refusal clears the flag, and the bar docks as a plain one and reserves 150 pixels. The
    // cleared flag is also why a second ApplyState raises no further message.
    EXPECT_EQ(second->State().autoHide, 0u);
    EXPECT_EQ(m_shell.m_autoHide[ABE_LEFT], first->m_hWnd);
    ASSERT_EQ(m_shell.m_reserved.count(second->m_hWnd), 1u);
    EXPECT_EQ(m_shell.m_reserved[second->m_hWnd].edge, ABE_LEFT);
    EXPECT_EQ(m_shell.m_reserved[second->m_hWnd].rect, (RECT{0, 0, 150, 738}));
    EXPECT_EQ(second->WindowRect(), (RECT{0, 0, 150, 738}));

    // Applied again, it asks for nothing more.
    second->ApplyState(ABE_LEFT);
    EXPECT_EQ(m_prompts.Seen().size(), 1u);
    // Another edge is free.
    second->m_state.autoHide = 1;
    // The flag had to be set again after the refusal. The right edge has no auto-hide bar, so this
    // time the request is granted without a prompt.
    second->ApplyState(ABE_RIGHT);
    EXPECT_EQ(m_prompts.Seen().size(), 1u);
    EXPECT_EQ(m_shell.m_autoHide[ABE_RIGHT], second->m_hWnd);
}

TEST_F(AppBarTest, MovingAnAutoHideBarLetsGoOfItsOldEdge)
{
    TestBar* bar = DockedBar(ABE_LEFT, true);
    ASSERT_NE(bar, nullptr);
    // The shell keeps one auto-hide window for each edge. If the left entry were not released on
    // the move, it would go on blocking other bars there; floating must release the right one in
    // the same way.
    bar->ApplyState(ABE_RIGHT);
    EXPECT_EQ(m_shell.m_autoHide[ABE_LEFT], nullptr);
    EXPECT_EQ(m_shell.m_autoHide[ABE_RIGHT], bar->m_hWnd);
    bar->ApplyState(AppBarState::edgeFloat);
    EXPECT_EQ(m_shell.m_autoHide[ABE_RIGHT], nullptr);
}

TEST_F(AppBarTest, TheSuspendFlagKeepsTheStateStill)
{
    TestBar* bar = DockedBar(ABE_LEFT, false);
    ASSERT_NE(bar, nullptr);
    bar->m_bSuspend = 1;
    bar->ApplyState(ABE_RIGHT);
    // While m_bSuspend is set, ApplyState returns without a message to the shell and without
    // taking over the new edge. The empty list also depends on DockedBar leaving no recorded calls
    // behind.
    EXPECT_TRUE(m_shell.CallsOf(bar->m_hWnd).empty());
    EXPECT_EQ(bar->State().edge, ABE_LEFT);
    EXPECT_EQ(bar->WindowRect(), (RECT{0, 0, 150, 738}));
}

TEST_F(AppBarTest, CreationSetsTheStyleStartsTheTimerAndRegisters)
{
    TestBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // WS_VISIBLE is masked out because it tells whether the window is shown and is not part of the
    // fixed style.
    EXPECT_EQ(bar->GetStyle() & ~WS_VISIBLE, CAppBar::kStyle);
    ASSERT_EQ(m_shell.m_registered.count(bar->m_hWnd), 1u);
    EXPECT_NE(g_nBarNotifyMessage, 0u);
    // Windows gives the same number for the same string throughout a session, so registering the
    // name again yields the value to compare with.
    EXPECT_EQ(g_nBarNotifyMessage, ::RegisterWindowMessageA("VexloBarNotify"));
    EXPECT_EQ(m_shell.m_registered[bar->m_hWnd], g_nBarNotifyMessage);
    EXPECT_EQ(m_shell.MessagesOf(bar->m_hWnd), std::vector<DWORD>{ABM_NEW});
    // KillTimer succeeds only for a timer that exists, so this proves that creation started it.
    EXPECT_TRUE(bar->KillTimer(CAppBar::kHideTimer));
}

TEST_F(AppBarTest, ABarThatFollowsTheTaskbarTakesItsAutoHideAtCreation)
{
    // Set before the bars are made, because the taskbar's state is taken over during creation. It
    // has both bits, so the on-top result below shows that the auto-hide flag brings over
    // auto-hide alone.
    m_shell.m_state = ABS_AUTOHIDE | ABS_ALWAYSONTOP;
    TestBar* follows = Bar("Follows", appBarLeftRight | appBarFloat | appBarFollowAutoHide);
    TestBar* stays = Bar("Stays", appBarLeftRight | appBarFloat);
    ASSERT_NE(follows, nullptr);
    ASSERT_NE(stays, nullptr);
    EXPECT_EQ(follows->State().autoHide, 1u);
    EXPECT_EQ(follows->State().alwaysOnTop, 0u);
    EXPECT_EQ(stays->State().autoHide, 0u);
}

// A bar's follow flags, the taskbar state it is told of, and the two state values it must end
// with. Both values start at 0.
struct FollowCase
{
    const char* name;
    int follow;
    UINT taskbarState;
    uint32_t autoHide;
    uint32_t onTop;
};

class AppBarFollowTest : public AppBarTest, public testing::WithParamInterface<FollowCase>
{
};

TEST_P(AppBarFollowTest, TheStateChangeFollowsTheTaskbarAsTheFlagsAllow)
{
    const FollowCase& c = GetParam();
    TestBar* bar = DockedBar(ABE_LEFT, false, appBarLeftRight | appBarTopBottom | appBarFloat | c.follow);
    ASSERT_NE(bar, nullptr);
    m_shell.m_state = c.taskbarState;
    EXPECT_EQ(bar->SendMessage(g_nBarNotifyMessage, ABN_STATECHANGE), 0);
    EXPECT_EQ(bar->State().autoHide, c.autoHide);
    EXPECT_EQ(bar->State().alwaysOnTop, c.onTop);
    // The new taskbar state is remembered even when the flags let the bar take nothing from it.
    EXPECT_EQ(bar->m_uTaskbarState, c.taskbarState);
    const std::vector<DWORD> messages = m_shell.MessagesOf(bar->m_hWnd);
    const bool applied = std::find(messages.begin(), messages.end(), ABM_SETPOS) != messages.end();
    // The bar is applied again only if a value it follows has changed. With auto_hide_only the
    // taskbar turns on-top while the bar follows auto-hide, so no ABM_SETPOS goes out.
    EXPECT_EQ(applied, c.autoHide != 0 || c.onTop != 0);
    if (c.autoHide) {
        EXPECT_EQ(m_shell.m_autoHide[ABE_LEFT], bar->m_hWnd);
        EXPECT_EQ(bar->m_bShown, 0);
        EXPECT_EQ(bar->WindowRect(), (RECT{-148, 0, 2, 738}));
    }
    if (c.onTop) {
        EXPECT_TRUE(bar->GetExStyle() & WS_EX_TOPMOST);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, AppBarFollowTest,
    testing::Values(FollowCase{"not_following", 0, ABS_AUTOHIDE | ABS_ALWAYSONTOP, 0, 0},
                    FollowCase{"auto_hide", appBarFollowAutoHide, ABS_AUTOHIDE, 1, 0},
                    FollowCase{"auto_hide_only", appBarFollowAutoHide, ABS_ALWAYSONTOP, 0, 0},
                    FollowCase{"on_top", appBarFollowOnTop, ABS_ALWAYSONTOP, 0, 1},
                    FollowCase{"on_top_only", appBarFollowOnTop, ABS_AUTOHIDE, 0, 0},
                    FollowCase{"both", appBarFollowAutoHide | appBarFollowOnTop, ABS_AUTOHIDE | ABS_ALWAYSONTOP, 1, 1},
                    FollowCase{"nothing_changed", appBarFollowAutoHide | appBarFollowOnTop, 0, 0, 0}),
    [](const testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST_F(AppBarTest, ATaskbarThatMovedReappliesOnlyAPlainDockedBar)
{
    TestBar* docked = DockedBar(ABE_LEFT, false);
    TestBar* hidden = DockedBar(ABE_RIGHT, true);
    TestBar* floating = DockedBar(AppBarState::edgeFloat, false);
    ASSERT_NE(docked, nullptr);
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(floating, nullptr);
    // Docking three bars has sent messages of its own; without this they would pass for answers to
    // ABN_POSCHANGED.
    m_shell.ClearCalls();
    for (TestBar* bar : {docked, hidden, floating})
        EXPECT_EQ(bar->SendMessage(g_nBarNotifyMessage, ABN_POSCHANGED), 0);
    const std::vector<DWORD> messages = m_shell.MessagesOf(docked->m_hWnd);
    EXPECT_NE(std::find(messages.begin(), messages.end(), ABM_SETPOS), messages.end());
    // Neither bar reserves space beside the taskbar, so a moved taskbar gives them nothing to
    // claim again.
    EXPECT_TRUE(m_shell.CallsOf(hidden->m_hWnd).empty());
    EXPECT_TRUE(m_shell.CallsOf(floating->m_hWnd).empty());
}

TEST_F(AppBarTest, AFullScreenApplicationSendsAnOnTopBarToTheBottom)
{
    TestBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    bar->m_state.alwaysOnTop = 1;
    bar->ApplyState(ABE_LEFT);
    ASSERT_FALSE(bar->m_zOrders.empty());
    EXPECT_EQ(bar->m_zOrders.back(), HWND_TOPMOST);

    // The last argument is the notification's lParam: TRUE when a full-screen application opens,
    // FALSE when the last one has closed.
    EXPECT_EQ(bar->SendMessage(g_nBarNotifyMessage, ABN_FULLSCREENAPP, TRUE), 0);
    EXPECT_EQ(bar->m_bFullScreenApp, TRUE);
    EXPECT_EQ(bar->m_zOrders.back(), HWND_BOTTOM);
    EXPECT_FALSE(bar->GetExStyle() & WS_EX_TOPMOST);

    bar->SendMessage(g_nBarNotifyMessage, ABN_FULLSCREENAPP, FALSE);
    EXPECT_EQ(bar->m_bFullScreenApp, FALSE);
    EXPECT_EQ(bar->m_zOrders.back(), HWND_TOPMOST);
    EXPECT_TRUE(bar->GetExStyle() & WS_EX_TOPMOST);

    bar->m_state.alwaysOnTop = 0;
    bar->SendMessage(g_nBarNotifyMessage, ABN_FULLSCREENAPP, TRUE);
    // A bar that is not on top is put at HWND_NOTOPMOST instead of being sent to the bottom,
    // although the same notification arrived.
    EXPECT_EQ(bar->m_zOrders.back(), HWND_NOTOPMOST);
    EXPECT_EQ(bar->SendMessage(g_nBarNotifyMessage, ABN_WINDOWARRANGE, TRUE), 0);
}

TEST_F(AppBarTest, ADdeConversationKeepsTheZOrder)
{
    TestBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    bar->m_state.alwaysOnTop = 1;
    // Emptied first, so that an empty list afterwards speaks for this ApplyState alone.
    bar->m_zOrders.clear();
    g_bDdeConversation = 1;
    bar->ApplyState(ABE_LEFT);
    // The flag is global and has to be reset here, or every later ApplyState in the same process
    // would leave the order alone as well.
    g_bDdeConversation = 0;
    EXPECT_TRUE(bar->m_zOrders.empty());
    EXPECT_FALSE(bar->GetExStyle() & WS_EX_TOPMOST);
    // The state still asks for on-top, so the next application after the conversation makes up for
    // the step left out.
    bar->ApplyState(ABE_LEFT);
    EXPECT_TRUE(bar->GetExStyle() & WS_EX_TOPMOST);
}

TEST_F(AppBarTest, LoadStateAndApplyPutsAStoredRecordIntoEffect)
{
    TestBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // Starts from the bar's own state, so that every field but the two changed here holds a value
    // the bar already uses.
    AppBarState stored = bar->State();
    stored.edge = ABE_RIGHT;
    stored.dockedSize[ABE_RIGHT] = 200;
    const auto bytes = EncodeAppBarState(stored);
    bar->LoadStateAndApply(bytes);
    EXPECT_EQ(bar->State().edge, ABE_RIGHT);
    // Docked right with the stored width of 200: 1024 - 200 = 824.
    EXPECT_EQ(bar->WindowRect(), (RECT{824, 0, 1024, 738}));
    ASSERT_EQ(m_shell.m_reserved.count(bar->m_hWnd), 1u);
    EXPECT_EQ(m_shell.m_reserved[bar->m_hWnd].rect, (RECT{824, 0, 1024, 738}));
}
} // namespace

// The bar's messages on a real window: a drag proposes edges live and
// commits at its end, WM_SIZING snaps, deactivation and the timer hide a
// shown auto-hide bar, a touch of the frame shows it, and the slide runs
// only with full-window dragging. (Wine's default hit test answers
// HTNOWHERE on this frame's borders, so the hit test is a table of the
// rule in AppBarRulesTest.)
#include "AppBarTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
TEST_F(AppBarTest, AFloatingBarDraggedToAnEdgeDocksAutoHidden)
{
    TestBar* bar = DockedBar(AppBarState::edgeFloat, false);
    ASSERT_NE(bar, nullptr);
    // Begins the drag and remembers the edge it started from. The drag steps and WM_EXITSIZEMOVE
    // rely on this having come first.
    bar->SendMessage(WM_ENTERSIZEMOVE);
    EXPECT_EQ(bar->m_nStartEdge, AppBarState::edgeFloat);
    RECT moving = bar->WindowRect();
    // The rectangle goes in as the drag's and comes out as the bar's choice. With the cursor 5
    // pixels from the left side, the floating rectangle is replaced by the left dock rectangle.
    bar->DragMoving(POINT{5, 700}, moving);
    EXPECT_EQ(bar->CurrentEdge(), ABE_LEFT);
    EXPECT_EQ(moving, (RECT{0, 0, 150, 738}));
    ASSERT_FALSE(bar->m_changes.empty());
    EXPECT_EQ(bar->m_changes.back().proposed, TRUE);
    EXPECT_EQ(bar->m_changes.back().edge, ABE_LEFT);
    // Nothing is committed before the drag ends.
    EXPECT_EQ(bar->State().edge, AppBarState::edgeFloat);

    // DragMoving only changes the rectangle. In a real drag the system then moves the window
    // there, which the test has to do itself before ending the drag.
    bar->MoveWindow(&moving);
    bar->SendMessage(WM_EXITSIZEMOVE);
    // Back to edgeUnknown, which means that no drag is running.
    EXPECT_EQ(bar->m_nDragEdge, AppBarState::edgeUnknown);
    EXPECT_EQ(bar->State().edge, ABE_LEFT);
    // The bar floated without auto-hide and gains it by being docked with a drag, so it ends up
    // hidden with 2 pixels left on the screen.
    EXPECT_EQ(bar->State().autoHide, 1u);
    EXPECT_EQ(m_shell.m_autoHide[ABE_LEFT], bar->m_hWnd);
    EXPECT_EQ(bar->WindowRect(), (RECT{-148, 0, 2, 738}));
    EXPECT_EQ(bar->m_changes.back().proposed, FALSE);
}

TEST_F(AppBarTest, ADockedBarDraggedOffItsEdgeFloatsAtTheCursorAndLosesAutoHide)
{
    TestBar* bar = DockedBar(ABE_LEFT, true);
    ASSERT_NE(bar, nullptr);
    // Brought out first, so that the drag starts from the full rectangle and not from the strip.
    bar->SetShown(TRUE);
    bar->SendMessage(WM_ENTERSIZEMOVE);
    RECT moving = bar->WindowRect();
    bar->DragMoving(POINT{512, 384}, moving);
    // The floating size (225 x 300) centred on the cursor, its top there.
    EXPECT_EQ(moving, (RECT{400, 384, 625, 684}));
    EXPECT_EQ(bar->CurrentEdge(), AppBarState::edgeFloat);
    // Further steps keep the rectangle the drag gives.
    RECT next{420, 390, 645, 690};
    bar->DragMoving(POINT{530, 390}, next);
    EXPECT_EQ(next, (RECT{420, 390, 645, 690}));

    bar->MoveWindow(&next);
    bar->SendMessage(WM_EXITSIZEMOVE);
    EXPECT_EQ(bar->State().edge, AppBarState::edgeFloat);
    EXPECT_EQ(bar->State().autoHide, 0u);
    // The place where the drag ended is stored as the new floating rectangle, and the old edge's
    // auto-hide entry is released.
    EXPECT_EQ(bar->State().floating, (AppBarState::Rect{420, 390, 645, 690}));
    EXPECT_EQ(m_shell.m_autoHide[ABE_LEFT], nullptr);
    EXPECT_EQ(bar->WindowRect(), next);
}

TEST_F(AppBarTest, AResizeAtTheEdgeStoresTheNewWidth)
{
    TestBar* bar = DockedBar(ABE_LEFT, false);
    ASSERT_NE(bar, nullptr);
    bar->SendMessage(WM_ENTERSIZEMOVE);
    // The window changes its size between the two messages without any drag step, so the edge
    // stays the same and the end of the drag stores 200 as the left edge's width.
    bar->MoveWindow(0, 0, 200, 738);
    bar->SendMessage(WM_EXITSIZEMOVE);
    EXPECT_EQ(bar->State().dockedSize[ABE_LEFT], 200);
    EXPECT_EQ(bar->WindowRect(), (RECT{0, 0, 200, 738}));
    EXPECT_EQ(m_shell.m_reserved[bar->m_hWnd].rect, (RECT{0, 0, 200, 738}));
}

TEST_F(AppBarTest, SizingSnapsToTheBarsStep)
{
    TestBar* bar = DockedBar(AppBarState::edgeFloat, false);
    ASSERT_NE(bar, nullptr);
    // Adjusting an empty rectangle leaves just the frame, whose width and height are needed
    // because the step applies to the client area.
    RECT frame{};
    ::AdjustWindowRectEx(&frame, bar->GetStyle(), FALSE, bar->GetExStyle());
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    struct
    {
        // The client area starts at 153 x 47. A step of 10 takes it to the nearest multiples, 150
        // and 50; steps of 1 and 0 leave it as it is. The top left corner stays, as the bottom
        // right one is being dragged.
        SIZE step;
        RECT expected;
    } const cases[] = {
        {{10, 10}, {100, 100, 100 + frameWidth + 150, 100 + frameHeight + 50}},
        {{1, 1}, {100, 100, 100 + frameWidth + 153, 100 + frameHeight + 47}},
        {{0, 0}, {100, 100, 100 + frameWidth + 153, 100 + frameHeight + 47}},
    };
    for (const auto& c : cases) {
        bar->m_sizeStep = c.step;
        RECT rect{100, 100, 100 + frameWidth + 153, 100 + frameHeight + 47};
        EXPECT_EQ(bar->SendMessage(WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&rect)), TRUE);
        EXPECT_EQ(rect, c.expected) << "step " << c.step.cx;
    }
}

TEST_F(AppBarTest, DeactivationHidesAShownAutoHideBar)
{
    TestBar* bar = DockedBar(ABE_LEFT, true);
    ASSERT_NE(bar, nullptr);
    bar->SetShown(TRUE);
    bar->SendMessage(WM_ACTIVATE, WA_ACTIVE);
    EXPECT_EQ(bar->m_bShown, 1);
    // Forgets what showing and activating sent, so that the count below covers the deactivation
    // alone.
    m_shell.ClearCalls();
    bar->SendMessage(WM_ACTIVATE, WA_INACTIVE);
    EXPECT_EQ(bar->m_bShown, 0);
    EXPECT_EQ(bar->WindowRect(), (RECT{-148, 0, 2, 738}));
    const std::vector<DWORD> messages = m_shell.MessagesOf(bar->m_hWnd);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), static_cast<DWORD>(ABM_ACTIVATE));
    // Exactly one ABM_ACTIVATE, and it is the last message, after whatever the hiding itself has
    // sent.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), ABM_ACTIVATE), 1);
}

TEST_F(AppBarTest, TouchingTheFrameShowsAHiddenBar)
{
    TestBar* bar = DockedBar(ABE_LEFT, true);
    ASSERT_NE(bar, nullptr);
    // Sent straight to the window with a border hit code; x = 1 lies in the 2 pixels a hidden bar
    // leaves on the screen.
    bar->SendMessage(WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(1, 300));
    EXPECT_EQ(bar->m_bShown, 1);
    EXPECT_EQ(bar->WindowRect(), (RECT{0, 0, 150, 738}));
}

TEST_F(AppBarTest, TheTimerHidesTheBarOnceTheCursorIsAway)
{
    TestBar* bar = DockedBar(ABE_LEFT, true);
    ASSERT_NE(bar, nullptr);
    // The real timer is stopped so that it cannot hide the bar between the steps. Each tick places
    // the fake cursor and sends the message by hand.
    bar->KillTimer(CAppBar::kHideTimer);
    auto tick = [&](POINT cursor) {
        m_shell.m_cursor = cursor;
        bar->SendMessage(WM_TIMER, CAppBar::kHideTimer);
    };
    bar->SetShown(TRUE);
    tick(POINT{100, 300});
    EXPECT_EQ(bar->m_bShown, 1);
    bar->m_bSuspend = 1;
    // Far outside the bar, yet a suspended bar is not hidden by its timer.
    tick(POINT{600, 300});
    EXPECT_EQ(bar->m_bShown, 1);
    bar->m_bSuspend = 0;
    // Grown by twice the double-click width: inside up to 157.
    tick(POINT{157, 300});
    EXPECT_EQ(bar->m_bShown, 1);
    // The grown right side is 150 + 8 = 158 and no longer counts as inside, so one pixel decides
    // between staying and hiding.
    tick(POINT{158, 300});
    EXPECT_EQ(bar->m_bShown, 0);
    EXPECT_EQ(bar->WindowRect(), (RECT{-148, 0, 2, 738}));
}

TEST_F(AppBarTest, TheSlideRunsOnlyWithFullWindowDraggingOnAVisibleBar)
{
    TestBar* bar = DockedBar(ABE_LEFT, true);
    ASSERT_NE(bar, nullptr);
    // The window must be visible for the slide to run; the last part of the test hides it to show
    // the difference.
    bar->ShowWindow(SW_SHOWNOACTIVATE);

    m_shell.m_fullWindowDrag = false;
    bar->m_moves.clear();
    bar->SetShown(TRUE);
    // Without full-window dragging each change of state is a single move straight to the end
    // position.
    EXPECT_EQ(bar->m_moves.size(), 1u);
    bar->SetShown(FALSE);
    EXPECT_EQ(bar->m_moves.size(), 2u);

    m_shell.m_fullWindowDrag = true;
    bar->m_moves.clear();
    const DWORD start = ::GetTickCount();
    bar->SetShown(TRUE);
    // The unsigned difference stays right even when the tick count wraps during the slide.
    EXPECT_GE(::GetTickCount() - start, CAppBar::kSlideMs);
    ASSERT_GT(bar->m_moves.size(), 2u);
    EXPECT_EQ(bar->m_moves.back(), (RECT{0, 0, 150, 738}));
    // Each step lies between the start and the end.
    for (const RECT& step : bar->m_moves) {
        EXPECT_GE(step.left, -148);
        EXPECT_LE(step.left, 0);
        // The width is constant: the bar is moved in from the side and does not grow.
        EXPECT_EQ(step.right - step.left, 150);
    }
    bar->ShowWindow(SW_HIDE);
    bar->m_moves.clear();
    bar->SetShown(FALSE);
    // Full-window dragging is still on, but an invisible bar jumps in one move.
    EXPECT_EQ(bar->m_moves.size(), 1u);
}
} // namespace

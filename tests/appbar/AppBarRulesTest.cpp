// The app bar's rules as tables: the edge a point chooses, sizing snaps,
// the hit test per edge and step, the timer's hide rule, a drag's end, the
// placement of a hidden bar and the strip the drop target reveals.
#include "AppBarTest.h"

#include "app/AppBarRules.h"

#include <gtest/gtest.h>

namespace
{
// The bar may dock at all four edges and may float. The edge cases drop flags from this set to
// show how each one limits the choice.
constexpr int kAll = appBarLeftRight | appBarTopBottom | appBarFloat;

// A 1024 x 768 screen with a 30-pixel taskbar at the bottom.
AppBarMetrics Screen()
{
    // The screen and the work area differ at the bottom, 768 against 738, so a rule that uses the
    // wrong one of them gives another number in the tables below. The small metrics matter as
    // well: a border of 1 leaves a hidden bar 2 pixels, and a double-click size of 4 gives the
    // timer's margin of 8.
    AppBarMetrics m;
    m.screenWidth = 1024;
    m.screenHeight = 768;
    m.workArea = RECT{0, 0, 1024, 738};
    m.vScrollWidth = 16;
    m.hScrollHeight = 16;
    m.borderWidth = 1;
    m.borderHeight = 1;
    m.doubleClickWidth = 4;
    m.doubleClickHeight = 4;
    return m;
}

struct EdgeCase
{
    int flags;
    POINT point;
    bool ctrl;
    int edge;
};

TEST(AppBarRulesTest, EdgeFromPoint)
{
    // Distances run from the screen's centre, (512, 384), and each is weighted by the other
    // dimension, so the diagonals divide the screen. At (1020, 10), dx is 508 and dy -374: 768 x
    // 508 = 390144 beats 1024 x 374 = 382976, and the right edge wins narrowly. In the exact
    // centre both products are 0; the tie goes to the left-right pair, and a dx of 0 counts as
    // right.
    const EdgeCase cases[] = {
        // dx -507, dy 316: 768 x 507 >= 1024 x 316.
        {kAll, {5, 700}, false, ABE_LEFT},
        // dx -112, dy 382.
        {kAll, {400, 766}, false, ABE_BOTTOM},
        {appBarLeftRight | appBarFloat, {400, 766}, false, ABE_LEFT},
        {appBarTopBottom | appBarFloat, {5, 700}, false, ABE_BOTTOM},
        {kAll, {1020, 10}, false, ABE_RIGHT},
        {kAll, {600, 2}, false, ABE_TOP},
        // The work area shrunk by a scroll bar: (16, 16) to (1008, 722).
        {kAll, {512, 384}, false, AppBarState::edgeFloat},
        {kAll, {16, 16}, false, AppBarState::edgeFloat},
        {kAll, {15, 300}, false, ABE_LEFT},
        {kAll, {500, 722}, false, ABE_BOTTOM},
        // Without floating, the middle of the screen docks too.
        {appBarLeftRight | appBarTopBottom, {512, 384}, false, ABE_RIGHT},
        {appBarLeftRight | appBarTopBottom, {500, 300}, false, ABE_TOP},
        // Without a pair, everything floats.
        {appBarFloat, {5, 700}, false, AppBarState::edgeFloat},
        {0, {5, 700}, false, AppBarState::edgeFloat},
        // Ctrl floats a bar that may float, anywhere.
        {kAll, {5, 700}, true, AppBarState::edgeFloat},
        {kAll, {400, 766}, true, AppBarState::edgeFloat},
        {appBarLeftRight | appBarTopBottom, {5, 700}, true, ABE_LEFT},
    };
    // The floating zone takes in its left and top limits but not its right and bottom ones: (16,
    // 16) floats, while y = 722 already docks at the bottom.
    for (const EdgeCase& c : cases) {
        EXPECT_EQ(EdgeFromPointAndKeys(c.flags, c.point, c.ctrl, Screen()), c.edge)
            << "flags " << c.flags << " at (" << c.point.x << ", " << c.point.y << ") ctrl " << c.ctrl;
        // EdgeFromPoint takes no key, so it must agree with the other function just where Ctrl is
        // up. The Ctrl rows would give it a different answer.
        if (!c.ctrl) {
            EXPECT_EQ(EdgeFromPoint(c.flags, c.point, Screen()), c.edge);
        }
    }
}

TEST_F(AppBarTest, EdgeFromCursorTakesTheThreadsCtrlKey)
{
    TestBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // SetKeyboardState changes the calling thread's key table, so the test can hold Ctrl without a
    // real key press. The table read here is kept untouched and put back after the two queries;
    // the changes go into a copy.
    BYTE keys[256] = {};
    ASSERT_TRUE(::GetKeyboardState(keys));
    BYTE held[256];
    std::copy(std::begin(keys), std::end(keys), held);
    // The high bit of a key's byte marks it as down.
    held[VK_CONTROL] = 0x80;
    ASSERT_TRUE(::SetKeyboardState(held));
    const int withCtrl = bar->EdgeFromCursor(POINT{5, 700});
    held[VK_CONTROL] = 0;
    ASSERT_TRUE(::SetKeyboardState(held));
    const int without = bar->EdgeFromCursor(POINT{5, 700});
    ::SetKeyboardState(keys);
    // Point and bar are the same in both queries, so the key alone accounts for the two answers.
    EXPECT_EQ(withCtrl, AppBarState::edgeFloat);
    EXPECT_EQ(without, ABE_LEFT);
}

// One step of a sizing drag: side is the WMSZ_ code of the border or corner being pulled, proposed
// the window rectangle before the snap and expected the one after it.
struct SizingCase
{
    const char* name;
    UINT side;
    SIZE step;
    RECT proposed;
    RECT expected;
};

TEST(AppBarRulesTest, SizingSnapsTheClientPartToTheStep)
{
    // A frame of 8 x 8 pixels: client 153 x 47 in (100, 100, 261, 155).
    const SIZE frame{8, 8};
    // The frame comes off before rounding and goes back on after it. With step 10 the client width
    // 153 becomes 150, so the window is 158 wide; the height 47 becomes 50, so it is 58 high. The
    // pulled side moves and the opposite one stays: pulling the right gives 100 + 158 = 258,
    // pulling the left gives 261 - 158 = 103. A dimension that isn't being pulled keeps its odd
    // size, as the height of 55 does in the "right" row.
    const RECT r{100, 100, 261, 155};
    const SizingCase cases[] = {
        {"step 1 keeps any size", WMSZ_BOTTOMRIGHT, {1, 1}, r, r},
        {"right", WMSZ_RIGHT, {10, 10}, r, {100, 100, 258, 155}},
        {"left", WMSZ_LEFT, {10, 10}, r, {103, 100, 261, 155}},
        {"bottom", WMSZ_BOTTOM, {10, 10}, r, {100, 100, 261, 158}},
        {"top", WMSZ_TOP, {10, 10}, r, {100, 97, 261, 155}},
        {"top left", WMSZ_TOPLEFT, {10, 10}, r, {103, 97, 261, 155}},
        {"top right", WMSZ_TOPRIGHT, {10, 10}, r, {100, 97, 258, 155}},
        {"bottom left", WMSZ_BOTTOMLEFT, {10, 10}, r, {103, 100, 261, 158}},
        {"bottom right", WMSZ_BOTTOMRIGHT, {10, 10}, r, {100, 100, 258, 158}},
        // 155 rounds up to 160.
        {"half a step rounds up", WMSZ_RIGHT, {10, 10}, {100, 100, 263, 155}, {100, 100, 268, 155}},
        {"step 0 leaves the width", WMSZ_BOTTOMRIGHT, {0, 10}, r, {100, 100, 261, 158}},
        {"step 0 leaves the height", WMSZ_BOTTOMRIGHT, {10, 0}, r, {100, 100, 258, 155}},
        {"step 0 both ways", WMSZ_TOPLEFT, {0, 0}, r, r},
    };
    for (const SizingCase& c : cases)
        EXPECT_EQ(SnapSizing(c.side, c.proposed, c.step, frame), c.expected) << c.name;
}

// hit is the answer before the bar's rules apply, and expected the one after them. button tells
// whether the mouse button is down.
struct HitCase
{
    const char* name;
    int edge;
    SIZE step;
    LRESULT hit;
    POINT point;
    bool button;
    LRESULT expected;
};

TEST(AppBarRulesTest, HitTestSizesOnlyAtTheInnerBorder)
{
    // The client area in screen coordinates.
    const RECT client{10, 20, 160, 300};
    // A docked bar can be sized at the border facing the screen's middle. Its other borders turn
    // into HTBORDER, which Windows doesn't size by, and a corner turns into the inner border it
    // touches. A step of 0 fixes the size across the bar, so a left bar is locked by a width step
    // of 0 but not by a height step of 0. Floating bars keep their border hits whatever the step.
    // HTCLIENT turns into HTCAPTION while the button is down, which lets Windows move the window
    // by its body.
    const HitCase cases[] = {
        {"left bar, right border", ABE_LEFT, {1, 1}, HTRIGHT, {162, 100}, false, HTRIGHT},
        {"left bar, left border", ABE_LEFT, {1, 1}, HTLEFT, {8, 100}, false, HTBORDER},
        {"left bar, bottom border", ABE_LEFT, {1, 1}, HTBOTTOM, {80, 302}, false, HTBORDER},
        {"left bar, bottom right corner", ABE_LEFT, {1, 1}, HTBOTTOMRIGHT, {162, 302}, false, HTRIGHT},
        {"left bar, width step 0", ABE_LEFT, {0, 1}, HTRIGHT, {162, 100}, false, HTBORDER},
        {"left bar, height step 0", ABE_LEFT, {1, 0}, HTRIGHT, {162, 100}, false, HTRIGHT},
        {"top bar, bottom border", ABE_TOP, {1, 1}, HTBOTTOM, {80, 302}, false, HTBOTTOM},
        {"top bar, right border", ABE_TOP, {1, 1}, HTRIGHT, {162, 100}, false, HTBORDER},
        {"top bar, height step 0", ABE_TOP, {1, 0}, HTBOTTOM, {80, 302}, false, HTBORDER},
        {"right bar, left border", ABE_RIGHT, {1, 1}, HTLEFT, {8, 100}, false, HTLEFT},
        {"right bar, right border", ABE_RIGHT, {1, 1}, HTRIGHT, {162, 100}, false, HTBORDER},
        {"right bar, width step 0", ABE_RIGHT, {0, 1}, HTLEFT, {8, 100}, false, HTBORDER},
        {"bottom bar, top border", ABE_BOTTOM, {1, 1}, HTTOP, {80, 18}, false, HTTOP},
        {"bottom bar, top left corner", ABE_BOTTOM, {1, 1}, HTTOPLEFT, {8, 18}, false, HTTOP},
        {"bottom bar, height step 0", ABE_BOTTOM, {1, 0}, HTTOP, {80, 18}, false, HTBORDER},
        {"floating, any border", AppBarState::edgeFloat, {0, 0}, HTLEFT, {8, 100}, false, HTLEFT},
        {"no known edge", AppBarState::edgeUnknown, {1, 1}, HTLEFT, {8, 100}, false, HTLEFT},
        {"body with the button down drags", ABE_LEFT, {1, 1}, HTCLIENT, {80, 100}, true, HTCAPTION},
        {"body of a floating bar drags", AppBarState::edgeFloat, {1, 1}, HTCLIENT, {80, 100}, true, HTCAPTION},
        {"body without the button", ABE_LEFT, {1, 1}, HTCLIENT, {80, 100}, false, HTCLIENT},
        {"caption stands", ABE_LEFT, {1, 1}, HTCAPTION, {80, 15}, false, HTCAPTION},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(AppBarHitTest(c.hit, c.button, c.edge, c.step, c.point, client), c.expected) << c.name;
}

TEST(AppBarRulesTest, AHiddenBarsCaptionBandAnswersNowhere)
{
    // A left bar slid out to its last 2 pixels; the tested x of 0 lies on that strip.
    const RECT window{-148, 100, 2, 838};
    // For a height of 20 the band runs from the window's top at 100 down to 160, both included,
    // which is 60 pixels or three times 20. A shown bar has no such band, even at its top row.
    struct
    {
        bool hidden;
        int y;
        bool nowhere;
    } const cases[] = {{true, 100, true}, {true, 160, true}, {true, 161, false}, {false, 100, false}};
    for (const auto& c : cases)
        EXPECT_EQ(HiddenCaptionBandHit(c.hidden, POINT{0, c.y}, window, 20), c.nowhere) << c.hidden << " " << c.y;
}

TEST(AppBarRulesTest, TheTimerHidesAShownBarTheCursorHasLeft)
{
    // Grown by twice the double-click size: (-8, -8, 158, 746).
    const RECT window{0, 0, 150, 738};
    // The grown rectangle leaves out its right and bottom limits: x = 157 and y = 745 keep the
    // bar, 158 and 746 hide it. The last three rows each change one condition of "far away", so
    // being active, already hidden or suspended is enough by itself to stop the hiding.
    struct
    {
        const char* name;
        bool active, shown, suspended;
        POINT cursor;
        bool hides;
    } const cases[] = {
        {"far away", false, true, false, {500, 300}, true},
        {"just outside", false, true, false, {158, 300}, true},
        {"just inside the margin", false, true, false, {157, 300}, false},
        {"on the bar", false, true, false, {20, 20}, false},
        {"below, inside the margin", false, true, false, {20, 745}, false},
        {"below, outside", false, true, false, {20, 746}, true},
        {"active", true, true, false, {500, 300}, false},
        {"hidden already", false, false, false, {500, 300}, false},
        {"suspended", false, true, true, {500, 300}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimerHides(c.active, c.shown, c.suspended, c.cursor, window, Screen()), c.hides) << c.name;
}

// expected is the whole state, so a row also fails when a field that should stay as it was gets
// changed.
struct DragEndCase
{
    const char* name;
    int storedEdge;
    uint32_t autoHide;
    int startEdge;
    int finalEdge;
    bool fullWindowDrag;
    AppBarState expected;
};

TEST(AppBarRulesTest, DragEnds)
{
    // The docked sizes and the floating size of 225 x 300 differ from the dragged window's 200 x
    // 80, so each result shows where its size came from.
    AppBarState base;
    base.autoHide = 1;
    base.dockedSize = {150, 60, 150, 60};
    base.floating = AppBarState::Rect{300, 200, 525, 500};
    const RECT window{40, 50, 240, 130};   // 200 x 80
    // Builds an expected state from base. The edge passed in is the stored one even where the drag
    // ends elsewhere: ApplyDragEnd leaves the edge field alone, and a caller can't read the new
    // edge from it.
    auto with = [&](int edge, uint32_t autoHide, auto change) {
        AppBarState s = base;
        s.edge = edge;
        s.autoHide = autoHide;
        change(s);
        return s;
    };
    auto same = [](AppBarState&) {};
    // Auto-hide goes off when a docked bar starts to float and on when a floating bar docks;
    // between two docked edges it is kept. A drag that ends at its starting edge stores the
    // window's thickness for that edge, 200 at the left or 80 at the bottom. Without full-window
    // dragging, a bar that leaves its edge takes the window's corner and the old floating size: 40
    // + 225 = 265 and 50 + 300 = 350. A bar that was floating already takes the window as it is.
    const DragEndCase cases[] = {
        {"docked to floating loses auto-hide", ABE_LEFT, 1, ABE_LEFT, AppBarState::edgeFloat, true,
         with(ABE_LEFT, 0, [](AppBarState& s) { s.floating = {40, 50, 240, 130}; })},
        {"docked to floating without full-window dragging keeps the floating size", ABE_LEFT, 1, ABE_LEFT,
         AppBarState::edgeFloat, false, with(ABE_LEFT, 0, [](AppBarState& s) { s.floating = {40, 50, 265, 350}; })},
        {"floating to docked gains auto-hide", AppBarState::edgeFloat, 0, AppBarState::edgeFloat, ABE_RIGHT, true,
         with(AppBarState::edgeFloat, 1, same)},
        {"floating moved stays floating", AppBarState::edgeFloat, 0, AppBarState::edgeFloat, AppBarState::edgeFloat,
         false, with(AppBarState::edgeFloat, 0, [](AppBarState& s) { s.floating = {40, 50, 240, 130}; })},
        {"a resize at the left stores the width", ABE_LEFT, 0, ABE_LEFT, ABE_LEFT, true,
         with(ABE_LEFT, 0, [](AppBarState& s) { s.dockedSize[ABE_LEFT] = 200; })},
        {"a resize at the bottom stores the height", ABE_BOTTOM, 1, ABE_BOTTOM, ABE_BOTTOM, true,
         with(ABE_BOTTOM, 1, [](AppBarState& s) { s.dockedSize[ABE_BOTTOM] = 80; })},
        {"docked to another edge keeps sizes and auto-hide", ABE_LEFT, 1, ABE_LEFT, ABE_RIGHT, true,
         with(ABE_LEFT, 1, same)},
    };
    for (const DragEndCase& c : cases) {
        AppBarState s = base;
        s.edge = c.storedEdge;
        s.autoHide = c.autoHide;
        ApplyDragEnd(s, c.startEdge, c.finalEdge, window, c.fullWindowDrag);
        EXPECT_EQ(s, c.expected) << c.name;
    }
}

// rect goes in as the current placement and is changed in place; expected is what it must hold
// afterwards.
struct PlacementCase
{
    int edge;
    bool shown;
    bool topBar;
    RECT rect;
    RECT expected;
};

TEST(AppBarRulesTest, AutoHidePlacementLeavesTwoBordersOnTheScreen)
{
    // Hiding keeps the thickness and pushes the bar out until two borders are left: a 150-pixel
    // left bar ends at 2 and so starts at -148. Showing puts it flush with the screen's edge, not
    // the work area's, so a 60-pixel bottom bar lies at 708 to 768, over the taskbar. With a bar
    // at the top, the left bar moves up by 30 and keeps its height of 708.
    const PlacementCase cases[] = {
        {ABE_LEFT, false, false, {0, 30, 150, 738}, {-148, 30, 2, 738}},
        {ABE_LEFT, true, false, {-148, 30, 2, 738}, {0, 30, 150, 738}},
        // An auto-hide bar at the top: the bar starts at 0.
        {ABE_LEFT, true, true, {-148, 30, 2, 738}, {0, 0, 150, 708}},
        {ABE_TOP, false, true, {0, 0, 1024, 60}, {0, -58, 1024, 2}},
        {ABE_TOP, true, true, {0, -58, 1024, 2}, {0, 0, 1024, 60}},
        {ABE_RIGHT, false, false, {874, 0, 1024, 738}, {1022, 0, 1172, 738}},
        {ABE_RIGHT, true, false, {1022, 0, 1172, 738}, {874, 0, 1024, 738}},
        {ABE_BOTTOM, false, false, {0, 678, 1024, 738}, {0, 766, 1024, 826}},
        {ABE_BOTTOM, true, false, {0, 766, 1024, 826}, {0, 708, 1024, 768}},
    };
    for (const PlacementCase& c : cases) {
        RECT rect = c.rect;
        EXPECT_TRUE(AutoHidePlacement(c.edge, true, c.shown, c.topBar, rect, Screen()));
        EXPECT_EQ(rect, c.expected) << "edge " << c.edge << " shown " << c.shown;
    }
    // Without a docked edge there is nothing to place: the call returns false and the rectangle
    // must come back unchanged.
    for (int edge : {AppBarState::edgeFloat, AppBarState::edgeUnknown}) {
        RECT rect{1, 2, 3, 4};
        EXPECT_FALSE(AutoHidePlacement(edge, true, false, false, rect, Screen()));
        EXPECT_EQ(rect, (RECT{1, 2, 3, 4}));
    }
    RECT rect{1, 2, 3, 4};
    // The edge is a docked one here, so it is the false second argument that makes the call
    // refuse.
    EXPECT_FALSE(AutoHidePlacement(ABE_LEFT, false, false, false, rect, Screen()));
    EXPECT_EQ(rect, (RECT{1, 2, 3, 4}));
}

TEST(AppBarRulesTest, TheRevealedStripAndTheCursorMovedOffIt)
{
    AppBarState s;
    s.autoHide = 1;
    // Four different sizes, so a strip built from another edge's size shows up.
    s.dockedSize = {150, 60, 200, 70};
    struct
    {
        int edge;
        RECT area;
        POINT cursor;
        POINT away;
    } const cases[] = {
        {ABE_LEFT, {0, 0, 150, 768}, {20, 300}, {190, 300}},
        {ABE_LEFT, {0, 0, 150, 768}, {400, 300}, {400, 300}},
        {ABE_TOP, {0, 0, 1024, 60}, {500, 10}, {500, 100}},
        {ABE_RIGHT, {824, 0, 1024, 768}, {1000, 300}, {784, 300}},
        {ABE_RIGHT, {824, 0, 1024, 768}, {784, 300}, {784, 300}},
        {ABE_BOTTOM, {0, 698, 1024, 768}, {500, 760}, {500, 658}},
    };
    // The strip has the edge's docked size and spans the whole screen, taskbar included: at the
    // right it starts at 1024 - 200 = 824. A cursor inside it is moved 40 pixels past its inner
    // side, to 150 + 40 = 190 or 824 - 40 = 784, and the other coordinate stays. A cursor already
    // off the strip isn't moved.
    for (const auto& c : cases) {
        s.edge = c.edge;
        RECT area{};
        ASSERT_TRUE(RevealedArea(s, Screen(), area));
        EXPECT_EQ(area, c.area) << "edge " << c.edge;
        const POINT away = CursorAwayFromArea(c.edge, area, c.cursor);
        EXPECT_EQ(away.x, c.away.x) << "edge " << c.edge;
        EXPECT_EQ(away.y, c.away.y) << "edge " << c.edge;
    }
    // No strip is revealed for a floating bar, nor for a docked one without auto-hide.
    RECT area{};
    s.edge = AppBarState::edgeFloat;
    EXPECT_FALSE(RevealedArea(s, Screen(), area));
    s.edge = ABE_LEFT;
    s.autoHide = 0;
    EXPECT_FALSE(RevealedArea(s, Screen(), area));
}

TEST(AppBarRulesTest, TheSlideInterpolatesByElapsedTime)
{
    // The way is 148 pixels, so after 100 of 400 the bar has moved 37: -148 + 37 = -111 and 2 + 37
    // = 39. Time past the end stops at the target instead of overshooting.
    const RECT from{-148, 0, 2, 738};
    const RECT to{0, 0, 150, 738};
    EXPECT_EQ(InterpolateRect(from, to, 0, 400), from);
    EXPECT_EQ(InterpolateRect(from, to, 100, 400), (RECT{-111, 0, 39, 738}));
    EXPECT_EQ(InterpolateRect(from, to, 200, 400), (RECT{-74, 0, 76, 738}));
    EXPECT_EQ(InterpolateRect(from, to, 400, 400), to);
    EXPECT_EQ(InterpolateRect(from, to, 1000, 400), to);
}

TEST(AppBarRulesTest, FloatingRectangleCentredOnTheCursor)
{
    // The centring is horizontal: half of 225 is cut to 112, so the left side is 400 - 112 = 288.
    // The top lies at the cursor's y, and the size stays 225 x 300.
    EXPECT_EQ(FloatingRectAtCursor(AppBarState::Rect{300, 200, 525, 500}, POINT{400, 350}),
              (RECT{288, 350, 513, 650}));
}
} // namespace

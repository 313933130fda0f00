// The self-drawn tool bar and the header bar, message by message: a press
// tracks the button while the mouse is held, a release over it sends the
// command (a check box toggles, an indeterminate one becomes checked), a
// disabled button does not react; the header's panes share their lines
// and scroll; the strip follows the system colours.
#include "ToolbarsResources.h"
#include "ToolbarsTestSupport.h"

#include "app/controls/HeaderBar.h"
#include "app/controls/OldToolBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
// Each test gets a fresh frame and bar. An ASSERT that fails in SetUp skips the test body but not
// TearDown, which is why TearDown checks m_frame. The bar's strip and layout are in place when a
// test begins.
class SelfDrawnBar : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = CToolbarsFrame::Make();
        ASSERT_NE(m_frame, nullptr);
        m_bar = std::make_unique<COldToolBar>();
        ASSERT_TRUE(m_bar->Create(m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 1));
        // A separator takes an index too: the plain button is 0, the disabled one 2, the check box
        // 3.
        static const UINT ids[] = {ID_TEST_PLAIN, ID_SEPARATOR, ID_TEST_DISABLED, ID_TEST_CHECK};
        ASSERT_TRUE(m_bar->SetButtons(ids, 4));
        ASSERT_TRUE(m_bar->LoadBitmap(IDB_TEST_STRIP));
        m_frame->RecalcLayout();
    }
    void TearDown() override
    {
        m_bar.reset();
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
    }
    CPoint At(int index) const { return CentreOf(*m_bar, index); }
    // The last button ends at x = 79, so 600 is well clear of the row; y = 5 keeps it level with
    // the buttons.
    CPoint Outside() const { return {600, 5}; }

    CWinApp m_app{"Toolbars Test"};
    CToolbarsFrame* m_frame = nullptr;
    std::unique_ptr<COldToolBar> m_bar;
};

TEST_F(SelfDrawnBar, ButtonsLieInARowFromTheInsideLeft)
{
    CRect first, separator, third;
    m_bar->GetItemRect(0, &first);
    m_bar->GetItemRect(1, &separator);
    m_bar->GetItemRect(2, &third);
    // Windows 4 look: 23 x 22, no shared border, separators the 8-pixel gap.
    EXPECT_EQ(first, CRect(2, 3, 25, 25));
    EXPECT_EQ(separator, CRect(25, 3, 33, 25));
    EXPECT_EQ(third, CRect(33, 3, 56, 25));
    // Right and bottom edges are outside: x = 24 is the last pixel of button 0, and y = 25 is
    // already below. A separator reports -1, like empty space.
    EXPECT_EQ(m_bar->HitTest(CPoint(24, 10)), 0);
    EXPECT_EQ(m_bar->HitTest(CPoint(28, 10)), -1);
    EXPECT_EQ(m_bar->HitTest(CPoint(33, 10)), 2);
    EXPECT_EQ(m_bar->HitTest(CPoint(33, 25)), -1);
    // Thickness: the button and the borders (3 + 3) and the bottom line.
    EXPECT_EQ(m_bar->CalcFixedLayout(FALSE, TRUE), CSize(2 + 23 + 8 + 23 + 23 + 2, 22 + 6 + 2));
    CRect window;
    m_bar->GetWindowRect(&window);
    EXPECT_EQ(window.Height(), 30);
}

TEST_F(SelfDrawnBar, SetHeightCentresTheButtons)
{
    m_bar->SetHeight(40);
    // 40 less the bottom line (2) less the button (22): 16, halved.
    EXPECT_EQ(m_bar->m_cyTopBorder, 8);
    EXPECT_EQ(m_bar->m_cyBottomBorder, 8);
    // 20 - 2 - 22 leaves -4. A shortfall is not halved: the top border takes all of it and the
    // bottom one stays at 0.
    m_bar->SetHeight(20);
    EXPECT_EQ(m_bar->m_cyTopBorder, -4);
    EXPECT_EQ(m_bar->m_cyBottomBorder, 0);
}

TEST_F(SelfDrawnBar, DraggingOffAndReleasingSendsNothing)
{
    Press(*m_bar, At(0));
    EXPECT_EQ(m_bar->GetTrackedButton(), 0);
    // The capture is what brings the bar the moves and the release that happen outside its window.
    EXPECT_EQ(::GetCapture(), m_bar->GetSafeHwnd());
    EXPECT_TRUE(m_bar->GetButtonStyle(0) & TBBS_PRESSED);
    Move(*m_bar, Outside());
    EXPECT_FALSE(m_bar->GetButtonStyle(0) & TBBS_PRESSED);
    Release(*m_bar, Outside());
    EXPECT_TRUE(m_frame->m_commands.empty());
    EXPECT_EQ(m_bar->GetTrackedButton(), -1);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(m_bar->GetButtonStyle(0) & TBBS_PRESSED, 0u);
}

TEST_F(SelfDrawnBar, DraggingBackOnBeforeTheReleaseSendsTheCommand)
{
    Press(*m_bar, At(0));
    Move(*m_bar, Outside());
    Move(*m_bar, At(0));
    EXPECT_TRUE(m_bar->GetButtonStyle(0) & TBBS_PRESSED);
    Release(*m_bar, At(0));
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{ID_TEST_PLAIN});
    EXPECT_EQ(m_bar->GetButtonStyle(0) & TBBS_PRESSED, 0u);
    // The status text follows the press: the command's, then idle again.
    EXPECT_EQ(m_frame->m_messageStrings, (std::vector<UINT>{ID_TEST_PLAIN, AFX_IDS_IDLEMESSAGE}));
}

TEST_F(SelfDrawnBar, ADisabledButtonDoesNotReact)
{
    // No line here sets TBBS_DISABLED; the bar reports it below by itself. Such a button takes
    // neither the tracking nor the capture, so the release has nothing to finish.
    Press(*m_bar, At(2));
    EXPECT_EQ(m_bar->GetTrackedButton(), -1);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(m_bar->GetButtonStyle(2) & TBBS_DISABLED);
    EXPECT_FALSE(m_bar->GetButtonStyle(2) & TBBS_PRESSED);
    Release(*m_bar, At(2));
    EXPECT_TRUE(m_frame->m_commands.empty());
}

TEST_F(SelfDrawnBar, ACheckBoxTogglesAndAnIndeterminateOneBecomesChecked)
{
    struct Case
    {
        UINT before;
        UINT after;
    };
    const Case cases[] = {
        {TBBS_CHECKBOX, TBBS_CHECKBOX | TBBS_CHECKED},
        {TBBS_CHECKBOX | TBBS_CHECKED, TBBS_CHECKBOX},
        {TBBS_CHECKBOX | TBBS_INDETERMINATE, TBBS_CHECKBOX | TBBS_CHECKED},
    };
    for (const Case& c : cases) {
        m_bar->SetButtonStyle(3, c.before);
        Press(*m_bar, At(3));
        Release(*m_bar, At(3));
        EXPECT_EQ(m_bar->GetButtonStyle(3), c.after) << std::hex << c.before;
    }
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>(3, ID_TEST_CHECK));
}

TEST_F(SelfDrawnBar, CancelModeEndsTracking)
{
    Press(*m_bar, At(0));
    // Cancel mode ends the press as if nothing had been clicked: capture and pressed look go, and
    // the late release finds no tracked button.
    m_bar->SendMessage(WM_CANCELMODE);
    EXPECT_EQ(m_bar->GetTrackedButton(), -1);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(m_bar->GetButtonStyle(0) & TBBS_PRESSED, 0u);
    Release(*m_bar, At(0));
    EXPECT_TRUE(m_frame->m_commands.empty());
}

TEST_F(SelfDrawnBar, LosingTheCaptureEndsTrackingAtTheNextMove)
{
    Press(*m_bar, At(0));
    ::ReleaseCapture();
    // The move lies on the button itself, so it is the missing capture, not the position, that
    // ends the tracking.
    Move(*m_bar, At(0));
    EXPECT_EQ(m_bar->GetTrackedButton(), -1);
    Release(*m_bar, At(0));
    EXPECT_TRUE(m_frame->m_commands.empty());
}

TEST_F(SelfDrawnBar, IdleUpdatesSetTheButtonsState)
{
    // Cleared first, so that TBBS_DISABLED can only come from the update. The separator is
    // compared whole, as the update must leave it alone.
    m_bar->SetButtonStyle(2, 0);
    m_bar->OnUpdateCmdUI(m_frame, TRUE);
    EXPECT_TRUE(m_bar->GetButtonStyle(2) & TBBS_DISABLED);
    EXPECT_FALSE(m_bar->GetButtonStyle(0) & TBBS_DISABLED);
    EXPECT_EQ(m_bar->GetButtonStyle(1), TBBS_SEPARATOR);
}

TEST_F(SelfDrawnBar, EveryStateIsDrawnInItsOwnWay)
{
    const UINT styles[] = {0, TBBS_PRESSED, TBBS_DISABLED, TBBS_CHECKBOX | TBBS_CHECKED,
                           TBBS_CHECKBOX | TBBS_INDETERMINATE, TBBS_CHECKBOX | TBBS_CHECKED | TBBS_DISABLED};
    CClientDC screen(m_bar.get());
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and a canvas
    // compatible with it would have no colours.
    HBITMAP canvas = ::CreateCompatibleBitmap(screen, 200, 40);
    HGDIOBJ old = ::SelectObject(memory, canvas);
    std::vector<std::vector<COLORREF>> drawn;
    for (UINT style : styles) {
        m_bar->SetButtonStyle(0, style);
        // Magenta serves as a marker: a pixel of the 23 x 22 button that is still magenta
        // afterwards was never painted.
        memory.FillSolidRect(0, 0, 200, 40, RGB(255, 0, 255));
        m_bar->DoPaint(&memory);
        std::vector<COLORREF> pixels;
        for (int y = 3; y < 25; ++y)
            for (int x = 2; x < 25; ++x)
                pixels.push_back(memory.GetPixel(x, y));
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), RGB(255, 0, 255)), 0) << std::hex << style;
        drawn.push_back(pixels);
    }
    for (size_t i = 1; i < drawn.size(); ++i)
        EXPECT_NE(drawn[i], drawn[0]) << "style " << std::hex << styles[i] << " looks like a plain button";
    // Without the Windows 4 look a button has a window-frame line around it.
    m_bar->m_bWin4 = false;
    m_bar->SetButtonStyle(0, 0);
    m_bar->SetSizes(CSize(24, 22), CSize(16, 15));
    memory.FillSolidRect(0, 0, 200, 40, RGB(255, 0, 255));
    m_bar->DoPaint(&memory);
    const COLORREF frame = ::GetSysColor(COLOR_WINDOWFRAME);
    // The button is now 24 x 22 at (2, 3), so its lines lie in columns 2 and 25 and rows 3 and 24.
    // The probes stay off the corners, and (3, 4) is the first pixel inside.
    EXPECT_EQ(memory.GetPixel(3, 3), frame);
    EXPECT_EQ(memory.GetPixel(2, 4), frame);
    EXPECT_EQ(memory.GetPixel(2 + 23, 4), frame);
    EXPECT_EQ(memory.GetPixel(3, 3 + 21), frame);
    EXPECT_NE(memory.GetPixel(3, 4), frame);
    ::SelectObject(memory, old);
    ::DeleteObject(canvas);
}

TEST_F(SelfDrawnBar, TheStripIsReloadedWhenTheSystemColoursChange)
{
    const HBITMAP before = m_bar->GetStrip();
    ASSERT_NE(before, nullptr);
    m_bar->SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_NE(m_bar->GetStrip(), nullptr);
    EXPECT_NE(m_bar->GetStrip(), before);
}

TEST_F(SelfDrawnBar, AMissingStripIsRefused)
{
    EXPECT_FALSE(m_bar->LoadBitmap(64999));
    // A failed load leaves the bar with no strip, not with the one from SetUp.
    EXPECT_EQ(m_bar->GetStrip(), nullptr);
    EXPECT_FALSE(m_bar->LoadBitmap(IDB_TEST_TRUNCATED));
    m_bar->Invalidate();
    // UpdateWindow paints at once, so the bar must be able to draw its buttons without a strip.
    m_bar->UpdateWindow();
}

// Like SelfDrawnBar, but without borders, so pane 0 starts at x = 0. Pane sizes and buttons are
// set apart and their counts may differ.
class HeaderBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = CToolbarsFrame::Make();
        ASSERT_NE(m_frame, nullptr);
        m_bar = std::make_unique<CHeaderBar>();
        ASSERT_TRUE(m_bar->Create(m_frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_TOOLBAR + 2));
        m_bar->SetBorders(0, 0, 0, 0);
        static const UINT ids[] = {ID_TEST_PLAIN, ID_TEST_CHECK, ID_TEST_OTHER};
        ASSERT_TRUE(m_bar->SetButtons(ids, 3));
        static const SIZE panes[] = {{40, 18}, {60, 18}, {40, 18}};
        ASSERT_TRUE(m_bar->SetPaneSizes(3, panes));
        m_bar->SetSizes(CSize(40, 18), CSize(16, 15));
        m_frame->RecalcLayout();
    }
    void TearDown() override
    {
        m_bar.reset();
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
    }
    int Hit(int x) { return m_bar->HitTest(CPoint(x, 5)); }

    CWinApp m_app{"Toolbars Test"};
    CToolbarsFrame* m_frame = nullptr;
    std::unique_ptr<CHeaderBar> m_bar;
};

TEST_F(HeaderBarTest, PanesShareTheirLinesWithTheLeftOne)
{
    // A pane starts on the last pixel of the one before: 0 + 40 - 1 = 39, then 39 + 60 - 1 = 98,
    // and the row ends at 98 + 40 = 138. The shared pixel counts as the left pane's.
    const int starts[] = {0, 39, 98};
    for (int i = 0; i < 3; ++i) {
        CRect rect;
        m_bar->GetItemRect(i, &rect);
        EXPECT_EQ(rect.left, starts[i]) << i;
    }
    EXPECT_EQ(Hit(39), 0);
    EXPECT_EQ(Hit(40), 1);
    EXPECT_EQ(Hit(98), 1);
    EXPECT_EQ(Hit(99), 2);
    EXPECT_EQ(Hit(137), 2);
    EXPECT_EQ(Hit(138), -1);
    EXPECT_EQ(m_bar->HitTest(CPoint(10, 18)), -1);
}

TEST_F(HeaderBarTest, ScrollingMovesEveryBoundaryLeft)
{
    // Scrolling by 20 takes 20 off each edge: the line at 39 moves to 19 and the end from 138 to
    // 118.
    m_bar->ScrollBy(20);
    EXPECT_EQ(Hit(19), 0);
    EXPECT_EQ(Hit(20), 1);
    EXPECT_EQ(Hit(117), 2);
    EXPECT_EQ(Hit(118), -1);
    m_bar->ResetScroll();
    EXPECT_EQ(m_bar->GetScrollOffset(), 0);
    EXPECT_EQ(Hit(39), 0);
}

TEST_F(HeaderBarTest, AReleasedPaneSendsItsCommandEvenWithoutAnUpdateHandler)
{
    // TRUE asks for commands without a handler to be disabled; the panes must go on reacting all
    // the same. x = 60 lies in the second pane, x = 120 in the third.
    m_bar->OnUpdateCmdUI(m_frame, TRUE);
    Press(*m_bar, CPoint(60, 5));
    Release(*m_bar, CPoint(60, 5));
    Press(*m_bar, CPoint(120, 5));
    Release(*m_bar, CPoint(120, 5));
    EXPECT_EQ(m_frame->m_commands, (std::vector<UINT>{ID_TEST_CHECK, ID_TEST_OTHER}));
}

TEST_F(HeaderBarTest, MorePanesGrowTheSizesAndOnlyAWidthChangeRepaints)
{
    // Clears any pending paint, so that GetUpdateRect afterwards answers for SetPaneSizes alone.
    m_bar->UpdateWindow();
    static const SIZE taller[] = {{40, 30}, {60, 30}, {40, 30}};
    ASSERT_TRUE(m_bar->SetPaneSizes(3, taller));
    EXPECT_FALSE(::GetUpdateRect(m_bar->GetSafeHwnd(), nullptr, FALSE));
    static const SIZE more[] = {{30, 18}, {30, 18}, {30, 18}, {30, 18}, {50, 18}};
    ASSERT_TRUE(m_bar->SetPaneSizes(5, more));
    EXPECT_TRUE(::GetUpdateRect(m_bar->GetSafeHwnd(), nullptr, FALSE));
    EXPECT_EQ(m_bar->GetPaneCount(), 5);
    CRect last;
    m_bar->GetItemRect(4, &last);
    // Four steps of 30 - 1 put the last pane at 116, and 50 more end it at 166.
    EXPECT_EQ(last, CRect(116, 0, 166, 18));
    // The bar has three buttons: the fourth and fifth panes hit nothing.
    EXPECT_EQ(Hit(100), -1);
    EXPECT_EQ(Hit(40), 1);
}

TEST_F(HeaderBarTest, PanesPaintAtTheirOwnSize)
{
    ASSERT_TRUE(m_bar->LoadBitmap(IDB_TEST_STRIP));
    m_bar->Invalidate();
    m_bar->UpdateWindow();
    // The middle pane is 60 wide, yet the bar's common button size must read as before once
    // painting is over.
    EXPECT_EQ(m_bar->m_sizeButton, CSize(40, 18));
}
}

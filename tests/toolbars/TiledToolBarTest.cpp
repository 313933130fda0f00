// The tool-bar family over the common control: the restored hidden state,
// the last button pinned to the right, "What is this?", the stop request,
// the client area, the tiled background, and the press-and-hold buttons
// (a hold of 500 ms opens the menu through the menu seam; a release at
// 300 ms is an ordinary click; after the menu the buttons stay enabled).
#include "ToolbarsTestSupport.h"

#include "app/base/FrameStateRecord.h"
#include "app/base/ProgramMessages.h"
#include "app/controls/CorvTool.h"
#include "app/controls/TiledToolBar.h"
#include "app/controls/ToolBarCommands.h"
#include "app/controls/TreeTool.h"
#include "engine/job/Operation.h"
#include "support/GlobalStateTest.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
// Fixture for the bar tests: SetUp makes a visible frame, Make puts bars on it, and TearDown takes
// the bars away before the frame.
class ToolBarFamily : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        m_frame = CToolbarsFrame::Make();
        ASSERT_NE(m_frame, nullptr);
    }
    void TearDown() override
    {
        // The bars go first: a control bar's destructor destroys its window and takes it off the
        // frame's list while the frame is still there.
        m_bars.clear();
        // Null after a failed SetUp or when a test has closed the window itself. DestroyWindow
        // also frees the object, since CFrameWnd deletes itself once its window is gone.
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
    }
    // Builds a bar, gives its ownership to m_bars and returns a reference that holds until
    // TearDown; when the vector grows, only the pointers move.
    template <typename Bar>
    Bar& Make(const std::vector<UINT>& ids, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP)
    {
        auto bar = std::make_unique<Bar>();
        Bar& made = *bar;
        m_bars.push_back(std::move(bar));
        // The bar is already in m_bars, so the first gets AFX_IDW_TOOLBAR + 1 and the next + 2.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(made.Create(m_frame, style, AFX_IDW_TOOLBAR + static_cast<UINT>(m_bars.size())));
        EXPECT_TRUE(made.SetButtons(ids.data(), static_cast<int>(ids.size())));
        m_frame->RecalcLayout();
        return made;
    }
    // TB_GETSTATE takes a command id, not an index. The id must be on the bar: for an unknown one
    // the control answers -1, in which each bit is set.
    static bool Enabled(CToolBar& bar, UINT id)
    {
        return (bar.SendMessage(TB_GETSTATE, id) & TBSTATE_ENABLED) != 0;
    }
    static bool Pressed(CToolBar& bar, UINT id)
    {
        return (bar.SendMessage(TB_GETSTATE, id) & TBSTATE_PRESSED) != 0;
    }

    CWinApp m_app{"Toolbars Test"};
    CToolbarsFrame* m_frame = nullptr;
    std::vector<std::unique_ptr<CCorvTool>> m_bars;
};

// Back, forward and the preview toggle open a menu when held; ID_TEST_PLAIN does not. The
// separator at index 5, before the last button, is the one that pins it.
const std::vector<UINT> kExplorerButtons = {ID_BROWSE_BACK, ID_BROWSE_FORWARD, ID_SEPARATOR, ID_PREVIEW_TOGGLE,
                                            ID_TEST_PLAIN, ID_SEPARATOR, ID_TEST_OTHER};

TEST_F(ToolBarFamily, ARestoredWindowKeepsItsHiddenToolBarHiddenAndANewOneShowsIt)
{
    struct Case
    {
        int restoring;
        int savedVisible;
        bool visible;
    };
    // The saved flag counts only while an environment is being restored, so just {1, 0} hides the
    // bar. The bars are created without WS_VISIBLE, so the style alone cannot make them visible.
    const Case cases[] = {{0, 0, true}, {0, 1, true}, {1, 1, true}, {1, 0, false}};
    for (const Case& c : cases) {
        g_bRestoringEnvironment = c.restoring;
        g_FrameState.toolBarVisible = c.savedVisible;
        CCorvTool& bar = Make<CCorvTool>({ID_TEST_PLAIN}, WS_CHILD | CBRS_TOP);
        EXPECT_EQ(bar.IsVisible() != FALSE, c.visible) << c.restoring << " " << c.savedVisible;
    }
    g_bRestoringEnvironment = 0;
    CTreeTool& tree = Make<CTreeTool>({ID_TEST_PLAIN});
    EXPECT_TRUE(tree.IsVisible());
}

TEST_F(ToolBarFamily, TheLastButtonStays8PixelsFromTheRightAndTheSeparatorNeverGoesBelow0)
{
    CCorvTool& bar = Make<CCorvTool>({ID_TEST_PLAIN, ID_TEST_CHECK, ID_SEPARATOR, ID_TEST_OTHER});
    CRect start;
    bar.GetItemRect(2, &start);
    for (int width : {600, 400, 200, 100, 60, 30}) {
        bar.SetWindowPos(nullptr, 0, 0, width, 30, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        CRect client;
        bar.GetWindowRect(&client);
        bar.ScreenToClient(&client);
        CRect last;
        bar.GetItemRect(3, &last);
        UINT id, style;
        int separator;
        bar.GetButtonInfo(2, id, style, separator);
        // The separator fills the space between its left edge and the button. With a right edge of
        // 400, a button 23 wide and a start of 100, that is 400 - 23 - 8 - 100 = 269; a negative
        // result becomes 0.
        const int expected = std::max(0, static_cast<int>(client.right - last.Width() - 8 - start.left));
        EXPECT_EQ(separator, expected) << "width " << width;
        if (expected > 0) {
            EXPECT_EQ(last.right, client.right - 8) << "width " << width;
        }
        EXPECT_EQ(id, ID_SEPARATOR);
        EXPECT_TRUE(style & TBBS_SEPARATOR);
    }
}

TEST_F(ToolBarFamily, ASeparatorWithACommandIsNotPinned)
{
    CCorvTool& bar = Make<CCorvTool>({ID_TEST_PLAIN, ID_SEPARATOR, ID_TEST_OTHER});
    // For a separator the last argument is its width, not an image. This one now carries a command
    // id instead of ID_SEPARATOR, so the resize to 500 must leave its 50 pixels alone.
    bar.SetButtonInfo(1, ID_TEST_CHECK, TBBS_SEPARATOR, 50);
    bar.SetWindowPos(nullptr, 0, 0, 500, 30, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    UINT id, style;
    int width;
    bar.GetButtonInfo(1, id, style, width);
    EXPECT_EQ(width, 50);
}

TEST_F(ToolBarFamily, TheClientAreaReachesTwoPixelsHigher)
{
    CCorvTool& bar = Make<CCorvTool>({ID_TEST_PLAIN});
    CRect window;
    bar.GetWindowRect(&window);
    CRect client;
    bar.GetClientRect(&client);
    bar.ClientToScreen(&client);
    CRect inside = window;
    bar.CalcInsideRect(inside, TRUE);
    EXPECT_EQ(client.top, inside.top - 2);
    EXPECT_EQ(client.bottom, inside.bottom);
    EXPECT_EQ(client.left, inside.left);
    EXPECT_EQ(client.right, inside.right);
}

TEST_F(ToolBarFamily, ARightClickOverAButtonOffersWhatIsThis)
{
    CCorvTool& bar = Make<CCorvTool>({ID_TEST_PLAIN, ID_SEPARATOR, ID_TEST_OTHER});
    RecordedMenus menus(ID_WHAT_IS_THIS);
    const CPoint over = CentreOf(bar, 0);
    bar.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(over.x, over.y));
    ASSERT_EQ(menus.m_requests.size(), 1u);
    const MenuRequest& menu = menus.m_requests[0];
    ASSERT_EQ(menu.items.size(), 1u);
    EXPECT_EQ(menu.items[0].id, ID_WHAT_IS_THIS);
    EXPECT_EQ(menu.items[0].text, "What is this?");
    EXPECT_TRUE(menu.flags & TPM_RIGHTBUTTON);
    EXPECT_EQ(menu.owner, m_frame->GetSafeHwnd());
    PumpFor(0);
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{ID_WHAT_IS_THIS});

    // In the 8 pixels right of the last button: no item, no menu.
    CRect last;
    bar.GetItemRect(2, &last);
    bar.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(last.right + 3, over.y));
    EXPECT_EQ(menus.m_requests.size(), 1u);
}

TEST_F(ToolBarFamily, AClickStopsATreeExpansionOrASearchOnly)
{
    CCorvTool& bar = Make<CCorvTool>({ID_TEST_PLAIN});
    struct Case
    {
        int running;
        int after;
    };
    const Case cases[] = {{operationNone, operationNone},       {operationExpand, operationStop},
                          {operationSearch, operationStop},     {operationZip, operationZip},
                          {operationExtract, operationExtract}, {operationDelete, operationDelete},
                          {operationTest, operationTest}};
    for (const Case& c : cases) {
        g_nOperation = c.running;
        // The point lies far to the right of the only button, so the stop comes from a click on
        // the bar itself, not from a button's command.
        Press(bar, CPoint(400, 10));
        Release(bar, CPoint(400, 10));
        EXPECT_EQ(g_nOperation.load(), c.after) << c.running;
    }
}

TEST_F(ToolBarFamily, SetButtonStateTakesTheLow16Bits)
{
    CTiledToolBar& bar = Make<CTiledToolBar>(kExplorerButtons);
    // The high word 0xABCD has to be dropped: the control should hold just ENABLED and CHECKED, 4
    // | 1 = 5.
    bar.SetButtonState(ID_TEST_PLAIN, 0xABCD0000u | TBSTATE_ENABLED | TBSTATE_CHECKED);
    EXPECT_EQ(bar.SendMessage(TB_GETSTATE, ID_TEST_PLAIN), TBSTATE_ENABLED | TBSTATE_CHECKED);
}

TEST_F(ToolBarFamily, TheBackgroundIsTiledUnpaintedWithoutItsBitmapAndLeftToTheControlWithoutTheFlag)
{
    CTiledToolBar& bar = Make<CTiledToolBar>(kExplorerButtons);
    // Tall enough to show the tiles' outlines: rows of 128 from y 0.
    bar.SetWindowPos(nullptr, 0, 0, 400, 180, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    CClientDC screen(&bar);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CRect client;
    bar.GetClientRect(&client);
    ASSERT_GE(client.Height(), 170);
    // Made from the screen's DC, because a new memory DC starts with a monochrome bitmap and
    // anything compatible with it would have no colours.
    HBITMAP canvas = ::CreateCompatibleBitmap(screen, client.Width(), client.Height());
    HGDIOBJ old = ::SelectObject(memory, canvas);
    // Fills the canvas with magenta, lets the bar erase it and returns the result with 400
    // colours: x 0 to 199 at y 40, then at y 168. Magenta that survives was not painted over. Both
    // lines lie 40 pixels into their tile row (168 - 128 = 40), where they cross only the upright
    // sides of the outline.
    auto erase = [&] {
        memory.FillSolidRect(&client, RGB(255, 0, 255));
        const LRESULT erased = bar.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory.GetSafeHdc()));
        std::vector<COLORREF> row;
        for (int x = 0; x < 200; ++x)
            row.push_back(memory.GetPixel(x, 40));
        for (int x = 0; x < 200; ++x)
            row.push_back(memory.GetPixel(x, 168));
        return std::make_pair(erased, row);
    };
    const auto [erased, tiled] = erase();
    EXPECT_TRUE(erased);
    // The tile is white with a silver outline 32 pixels in from its edges,
    // which become the highlight and the face: the first row starts half a
    // tile left (outline at x 31 and 96), the second at 0 (outline at x 32).
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The first row's tiles start at -64, 64 and 192, and their upright sides are 32 and 95 pixels
    // in: -64 + 95 = 31, 64 + 32 = 96, 64 + 95 = 159.
    for (int x : {31, 96, 159})
        EXPECT_EQ(tiled[x], face) << "first row, x " << x;
    for (int x : {30, 32, 64, 95, 97})
        EXPECT_EQ(tiled[x], light) << "first row, x " << x;
    EXPECT_EQ(tiled[200 + 32], face);
    EXPECT_EQ(tiled[200 + 31], light);
    EXPECT_EQ(tiled[200 + 95], face);

    // A module without the tile: nothing is painted, and the erase is done.
    const HINSTANCE resources = AfxGetResourceHandle();
    // kernel32.dll serves as a module without the bitmap. The bar has just painted its tile, so
    // this expects the bitmap to be looked up at each erase.
    AfxSetResourceHandle(::GetModuleHandleA("kernel32.dll"));
    const auto [erasedBare, bare] = erase();
    AfxSetResourceHandle(resources);
    EXPECT_TRUE(erasedBare);
    EXPECT_EQ(bare, std::vector<COLORREF>(400, RGB(255, 0, 255)));

    bar.m_bTiled = 0;
    EXPECT_NE(erase().second, tiled);
    ::SelectObject(memory, old);
    ::DeleteObject(canvas);
}

class HoldButtons : public ToolBarFamily
{
protected:
    void SetUp() override
    {
        ToolBarFamily::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // Make would go on with a null frame.
        ASSERT_FALSE(HasFatalFailure());
        m_bar = &Make<CTiledToolBar>(kExplorerButtons);
    }
    CPoint At(UINT id) const { return CentreOf(*m_bar, m_bar->CommandToIndex(id)); }
    CRect ScreenRect(UINT id) const
    {
        CRect rect;
        m_bar->GetItemRect(m_bar->CommandToIndex(id), &rect);
        m_bar->ClientToScreen(&rect);
        return rect;
    }
    CTiledToolBar* m_bar = nullptr;
};

TEST_F(HoldButtons, AReleaseAt300MsIsAnOrdinaryClick)
{
    RecordedMenus menus;
    Press(*m_bar, At(ID_PREVIEW_TOGGLE));
    // A pending hold is known by a number: 1 here, 2 for the back button, 0 when none is waiting.
    EXPECT_EQ(m_bar->GetPendingHold(), 1u);
    // Nothing is dispatched meanwhile, so a busy machine cannot let the
    // timer in before the release.
    ::Sleep(300);
    Release(*m_bar, At(ID_PREVIEW_TOGGLE));
    EXPECT_EQ(m_bar->GetPendingHold(), 0u);
    // 300 + 400 ms runs past the 500 ms mark, so a timer that survived the release would open its
    // menu here.
    PumpFor(400);
    EXPECT_TRUE(menus.m_requests.empty());
    EXPECT_TRUE(m_frame->m_menuMessages.empty());
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{ID_PREVIEW_TOGGLE});
}

TEST_F(HoldButtons, HoldingPreviewToggleOpensThePlacementMenuBelowTheButton)
{
    RecordedMenus menus(ID_PREVIEW_BELOW);
    Press(*m_bar, At(ID_PREVIEW_TOGGLE));
    const int waited = PumpUntil([&] { return !menus.m_requests.empty(); }, 5000);
    // 10 ms less than the hold, because the tick count moves in coarse steps and the wait is timed
    // only from after the press.
    EXPECT_GE(waited, 490);
    ASSERT_EQ(menus.m_requests.size(), 1u);
    EXPECT_EQ(m_frame->m_menuMessages, std::vector<UINT>{WM_PREVIEWMENU});
    const MenuRequest& menu = menus.m_requests[0];
    const CRect button = ScreenRect(ID_PREVIEW_TOGGLE);
    EXPECT_EQ(menu.x, button.left);
    EXPECT_EQ(menu.y, button.bottom);
    EXPECT_EQ(menu.owner, m_frame->GetSafeHwnd());
    const std::vector<std::pair<UINT, std::string>> expected = {{ID_PREVIEW_BESIDE, "Preview beside"},
                                                                {ID_PREVIEW_BELOW, "Preview below"},
                                                                {ID_NO_PREVIEW, "No Preview"},
                                                                {0, ""},
                                                                {ID_STATISTICS_ONLY, "Statistics Only"}};
    ASSERT_EQ(menu.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(menu.items[i].id, expected[i].first) << i;
        EXPECT_EQ(menu.items[i].text, expected[i].second) << i;
    }
    // The window checked the current placement before the menu opened.
    EXPECT_TRUE(menu.items[1].state & MF_CHECKED);
    PumpFor(0);
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{ID_PREVIEW_BELOW});
    // The hold buttons lose their pressed look and stay enabled.
    for (UINT id : {ID_PREVIEW_TOGGLE, ID_BROWSE_BACK, ID_BROWSE_FORWARD}) {
        EXPECT_TRUE(Enabled(*m_bar, id)) << id;
        EXPECT_FALSE(Pressed(*m_bar, id)) << id;
    }
    EXPECT_TRUE(Enabled(*m_bar, ID_TEST_PLAIN));
    Release(*m_bar, At(ID_PREVIEW_TOGGLE));
}

TEST_F(HoldButtons, HoldingBackOrForwardOpensTheHistoryTheWindowFills)
{
    m_frame->m_historyIds = {34001, 34002};
    struct Case
    {
        UINT button;
        UINT message;
    };
    const Case cases[] = {{ID_BROWSE_BACK, WM_BACKMENU}, {ID_BROWSE_FORWARD, WM_FORWARDMENU}};
    for (const Case& c : cases) {
        RecordedMenus menus(34002);
        m_frame->m_menuMessages.clear();
        m_frame->m_commands.clear();
        Press(*m_bar, At(c.button));
        PumpUntil([&] { return !menus.m_requests.empty(); }, 5000);
        ASSERT_EQ(menus.m_requests.size(), 1u) << c.button;
        EXPECT_EQ(m_frame->m_menuMessages, std::vector<UINT>{c.message});
        ASSERT_EQ(menus.m_requests[0].items.size(), 2u);
        EXPECT_EQ(menus.m_requests[0].items[0].id, 34001u);
        // No further pumping is needed: PumpUntil looks at its condition only between calls of
        // PumpFor, which empty the queue, so a command posted after the menu has been dispatched
        // by now.
        EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{34002});
        EXPECT_TRUE(Enabled(*m_bar, c.button));
        Release(*m_bar, At(c.button));
        PumpFor(0);
    }
}

TEST_F(HoldButtons, OtherButtonsHaveNoHoldAndDestroyingTheBarDropsAPendingOne)
{
    RecordedMenus menus;
    Press(*m_bar, At(ID_TEST_PLAIN));
    EXPECT_EQ(m_bar->GetPendingHold(), 0u);
    Release(*m_bar, At(ID_TEST_PLAIN));
    Press(*m_bar, At(ID_BROWSE_BACK));
    EXPECT_EQ(m_bar->GetPendingHold(), 2u);
    ::ReleaseCapture();
    m_bar->DestroyWindow();
    // Longer than a hold, so a timer left by the destroyed bar would show up as a menu.
    PumpFor(700);
    EXPECT_TRUE(menus.m_requests.empty());
    EXPECT_EQ(g_pPressedToolBar, nullptr);
}
}

namespace
{
TEST_F(HoldButtons, AWindowClosedWhileItsHoldMenuIsOpenTakesTheBarWithIt)
{
    CToolbarsFrame* frame = m_frame;
    bool closed = false;
    // Acts as a menu during which the window is closed: the frame is destroyed inside the call,
    // and 0 then reports that nothing was chosen.
    CMenuSeam::Handler previous = CMenuSeam::SetHandler([&](const MenuRequest&) {
        frame->DestroyWindow();
        closed = true;
        return 0u;
    });
    // Destroying the window also deletes the frame object, so TearDown must find null here; the
    // handler works through its own copy.
    m_frame = nullptr;
    Press(*m_bar, At(ID_PREVIEW_TOGGLE));
    PumpUntil([&] { return closed; }, 5000);
    // The handler refers to this function's locals and must be out of the seam before they go.
    CMenuSeam::SetHandler(previous);
    EXPECT_TRUE(closed);
    EXPECT_EQ(m_bar->GetSafeHwnd(), nullptr);
    EXPECT_EQ(g_pPressedToolBar, nullptr);
}
}

// A frame lays its tool bar, status bar and a docked bar out around its
// view; tool-bar buttons take their state from update handlers at idle time;
// message strings reach the status bar.
#include "FramesResources.h"
#include "FramesTestSupport.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace
{
// Builds a frame with a tool bar, a status bar and a docked side bar around a view, then checks
// the rectangles, button states and pane texts that result. The bars are created in OnCreate, and
// ControlBars makes a new frame for each test. The update handlers carry m_checked to a button and
// a status pane when OnIdle runs, so a change to it shows only after the next idle pass. Commands
// and notifications are sent straight to the frame, which lets the tests check their effect
// without a message loop.
class CBarFrame : public CFrameWnd
{
public:
    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    CToolBar m_sideBar;
    bool m_checked = true;
    // Counts the runs of ID_CMD_ENABLED, to show that a click arrived once.
    int m_runs = 0;

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCTA cs)
    {
        // The base goes first because it creates the view from the create context. Returning -1
        // makes the creation of the frame fail, and SetUp with it.
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        // Pane 0, the separator, is where messages appear; pane 1 starts with the text of its
        // string resource.
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_MODE};
        // The chain stops at the first failure, so a bar loads its buttons only once its window
        // exists. The side bar needs an id of its own, as the first tool bar has the default
        // AFX_IDW_TOOLBAR.
        if (!m_toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
            !m_toolBar.LoadToolBar(IDR_TOOLBAR) || !m_statusBar.Create(this) ||
            !m_statusBar.SetIndicators(indicators, 2) ||
            !m_sideBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 1) ||
            !m_sideBar.LoadToolBar(IDR_TOOLBAR))
            return -1;
        // The bar is created with CBRS_TOP but may dock only left or right; docked without naming
        // an edge, it is expected on the left.
        m_sideBar.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
        // The frame has to allow docking before DockControlBar, because this call sets up the dock
        // bars that receive the side bar.
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_sideBar);
        return 0;
    }
    void OnEnabled() { ++m_runs; }
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    // SetCheck also turns the button into a check box, so TBBS_CHECKBOX stays in its style when
    // the mark is off.
    void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(m_checked ? 1 : 0); }
    void OnChecked() { m_checked = !m_checked; }
    void OnUpdateMode(CCmdUI* ui) { ui->SetText(m_checked ? "ON" : "OFF"); }
};

// The entries give the idle test its cases: ID_CMD_ENABLED has a command handler and no update
// handler, ID_CMD_DISABLED the reverse, and ID_CMD_UNHANDLED has neither.
BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_CMD_ENABLED, OnEnabled)
    ON_COMMAND(ID_CMD_CHECKED, OnChecked)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_CMD_CHECKED, OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_MODE, OnUpdateMode)
END_MESSAGE_MAP()

class ControlBars : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new CBarFrame;
        CCreateContext context = ViewContext(RUNTIME_CLASS(CPlainView));
        ASSERT_TRUE(m_frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480), nullptr, nullptr,
                                    0, &context));
        // A child window counts as visible only while its parents are, so the IsWindowVisible
        // checks need the frame shown.
        m_frame->ShowWindow(SW_SHOW);
        m_view = m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST);
        ASSERT_NE(m_view, nullptr);
    }
    // Destroying the window is enough, since a CFrameWnd deletes itself when its window goes; a
    // delete here would free it twice.
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
    }
    CRect Client() const
    {
        CRect client;
        m_frame->GetClientRect(&client);
        return client;
    }

    // Built with the fixture, so the application object is there before SetUp creates the frame
    // and outlasts the frame that TearDown destroys.
    CFramesApp m_app;
    CBarFrame* m_frame = nullptr;
    CWnd* m_view = nullptr;
};
}

TEST_F(ControlBars, FrameLaysBarsOutAroundItsViewAndAgainWhenOneIsHidden)
{
    CToolBar& top = m_frame->m_toolBar;
    CStatusBar& bottom = m_frame->m_statusBar;
    CToolBar& side = m_frame->m_sideBar;
    EXPECT_EQ(side.GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT);
    EXPECT_EQ(side.m_pDockSite, m_frame);
    // Buttons of 23 x 22, the borders of 2 above and below and the border line under the bar.
    const int topHeight = 22 + 2 + 2 + CControlBar::borderLine;
    EXPECT_EQ(top.CalcFixedLayout(TRUE, TRUE).cy, topHeight);
    const int bottomHeight = bottom.CalcFixedLayout(TRUE, TRUE).cy;
    // The second argument is FALSE for a vertical bar, so the thickness is now the width, made of
    // one button, the borders and the line.
    const int sideWidth = side.CalcFixedLayout(TRUE, FALSE).cx;
    EXPECT_GT(bottomHeight, 10);
    EXPECT_EQ(sideWidth, 23 + 2 + 2 + CControlBar::borderLine);

    struct Row
    {
        const char* name;
        CControlBar* hide;
        int topBar, bottomBar, sideBar;   // their thickness while shown
    };
    // The rows build on each other: a bar hidden in one row stays hidden in the next, so their
    // order matters.
    const Row rows[] = {
        {"all bars", nullptr, topHeight, bottomHeight, sideWidth},
        {"tool bar hidden", &top, 0, bottomHeight, sideWidth},
        {"status bar hidden too", &bottom, 0, 0, sideWidth},
        {"side bar hidden too", &side, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.hide != nullptr) {
            // The rectangles are read right after this call, so the new layout has to be in place
            // when it returns.
            m_frame->ShowControlBar(row.hide, FALSE);
            EXPECT_FALSE(row.hide->IsWindowVisible());
        }
        CRect client = Client();
        if (row.topBar > 0) {
            EXPECT_EQ(RectInParent(&top), CRect(0, 0, client.right, row.topBar));
        }
        if (row.bottomBar > 0) {
            EXPECT_EQ(RectInParent(&bottom), CRect(0, client.bottom - row.bottomBar, client.right, client.bottom));
        }
        if (row.sideBar > 0) {
            // The tool bar and the status bar take their strips first, so the side bar fits
            // between them, and it reaches up to 0 once the tool bar is hidden.
            EXPECT_EQ(RectInParent(&side), CRect(0, row.topBar, row.sideBar, client.bottom - row.bottomBar));
        }
        EXPECT_EQ(RectInParent(m_view), CRect(row.sideBar, row.topBar, client.right, client.bottom - row.bottomBar));
    }
    // Shown again, and after the frame changed its size.
    m_frame->ShowControlBar(&top, TRUE);
    m_frame->MoveWindow(0, 0, 500, 360);
    // Read again because the move changed the client area. The other two bars are still hidden, so
    // the view gets the full width and everything below the tool bar.
    CRect client = Client();
    EXPECT_EQ(RectInParent(&top), CRect(0, 0, client.right, topHeight));
    EXPECT_EQ(RectInParent(m_view), CRect(0, topHeight, client.right, client.bottom));
}

TEST_F(ControlBars, DockingMovesABarToAnotherEdge)
{
    CToolBar& side = m_frame->m_sideBar;
    m_frame->DockControlBar(&side, AFX_IDW_DOCKBAR_RIGHT);
    // The border line moves along with the bar to the side facing the view: on the right edge,
    // that is its left side.
    EXPECT_EQ(side.GetBarStyle() & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY), CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT);
    CRect client = Client();
    CRect bar = RectInParent(&side);
    EXPECT_EQ(bar.right, client.right);
    EXPECT_EQ(RectInParent(m_view).right, bar.left);
    // At the bottom it lies horizontally, above the status bar created before it.
    m_frame->DockControlBar(&side, AFX_IDW_DOCKBAR_BOTTOM);
    bar = RectInParent(&side);
    EXPECT_EQ(bar.Width(), client.Width());
    EXPECT_EQ(bar.bottom, RectInParent(&m_frame->m_statusBar).top);
    EXPECT_EQ(RectInParent(m_view).bottom, bar.top);
}

TEST_F(ControlBars, ButtonsTakeTheirStateFromUpdateHandlersAtIdle)
{
    CToolBar& bar = m_frame->m_toolBar;
    // Looks a button up by command, so that the checks do not depend on its position.
    auto style = [&](UINT id) { return bar.GetButtonStyle(bar.CommandToIndex(id)); };
    ASSERT_EQ(bar.GetCount(), 6);
    EXPECT_EQ(bar.GetItemID(1), ID_SEPARATOR);
    EXPECT_EQ(bar.GetButtonStyle(1), TBBS_SEPARATOR);
    // No idle pass has run yet, so the button is still enabled although its update handler would
    // disable it.
    EXPECT_EQ(style(ID_CMD_DISABLED), TBBS_BUTTON);

    m_app.OnIdle(0);
    EXPECT_EQ(style(ID_CMD_ENABLED), TBBS_BUTTON);
    EXPECT_EQ(style(ID_CMD_DISABLED), TBBS_DISABLED);
    EXPECT_EQ(style(ID_CMD_CHECKED), TBBS_CHECKBOX | TBBS_CHECKED);
    EXPECT_EQ(style(ID_CMD_UNHANDLED), TBBS_DISABLED);   // nobody handles it
    EXPECT_STREQ(m_frame->m_statusBar.GetPaneText(1), "ON");

    m_frame->m_checked = false;
    m_app.OnIdle(0);
    EXPECT_EQ(style(ID_CMD_CHECKED), TBBS_CHECKBOX);
    EXPECT_STREQ(m_frame->m_statusBar.GetPaneText(1), "OFF");

    // A click on a button sends its command to the owner frame.
    RECT item;
    bar.GetItemRect(bar.CommandToIndex(ID_CMD_ENABLED), &item);
    // Sent in the form a tool bar uses for its owner: the command in the low word, the
    // notification in the high word and the bar's handle in lParam.
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_ENABLED, BN_CLICKED), reinterpret_cast<LPARAM>(bar.m_hWnd));
    EXPECT_EQ(m_frame->m_runs, 1);
}

TEST_F(ControlBars, ASeparatorHoldsAComboBoxAtTheWidthGiven)
{
    CToolBar& bar = m_frame->m_toolBar;
    RECT before;
    bar.GetItemRect(2, &before);
    // For a separator the last argument is a width in pixels, not an image index. The new id marks
    // the place kept for the combo box.
    bar.SetButtonInfo(1, ID_CMD_COMBO, TBBS_SEPARATOR, 150);
    UINT id;
    UINT style;
    int width;
    bar.GetButtonInfo(1, id, style, width);
    EXPECT_EQ(id, ID_CMD_COMBO);
    EXPECT_EQ(style, TBBS_SEPARATOR);
    EXPECT_EQ(width, 150);
    CRect place;
    bar.GetItemRect(1, &place);
    EXPECT_EQ(place.Width(), 150);
    RECT after;
    bar.GetItemRect(2, &after);
    // Everything after the separator moves by the added width, 150 - 8 = 142.
    EXPECT_EQ(after.left - before.left, 150 - 8);   // the separator was 8 wide

    CWnd combo;
    // The height given to a drop-down combo box includes its open list, so the closed box is lower
    // than this, and only left edge and width are compared.
    place.bottom = place.top + 200;
    ASSERT_TRUE(combo.CreateEx(0, "COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, place, &bar,
                               ID_CMD_COMBO));
    CRect shown = RectInParent(&combo);
    EXPECT_EQ(shown.left, place.left);
    EXPECT_EQ(shown.Width(), 150);
    combo.DestroyWindow();
}

TEST_F(ControlBars, StatusBarShowsMessageStringsFlyByTextsAndTheIdleMessage)
{
    CStatusBar& status = m_frame->m_statusBar;
    CToolBar& bar = m_frame->m_toolBar;
    ASSERT_EQ(status.GetCount(), 2);
    EXPECT_EQ(status.CommandToIndex(ID_INDICATOR_MODE), 1);
    EXPECT_STREQ(status.GetPaneText(0), "Ready");
    EXPECT_STREQ(status.GetPaneText(1), "MODE");

    // A command's string resource holds two texts parted by a newline: the first goes to the
    // status bar, the second is the tool tip read at the end of this test.
    m_frame->SetMessageText(ID_CMD_CHECKED);
    EXPECT_STREQ(status.GetPaneText(0), "Toggles the mark");
    m_frame->SetMessageText("Working");
    EXPECT_STREQ(status.GetPaneText(0), "Working");
    m_frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_CMD_ENABLED, MF_STRING), 1);
    EXPECT_STREQ(status.GetPaneText(0), "Runs the enabled command");
    // Flags of 0xFFFF with a null menu are how Windows reports that the menu was closed, which
    // brings the idle message back.
    m_frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_STREQ(status.GetPaneText(0), "Ready");

    // The cursor over a button, then leaving the bar.
    NMTBHOTITEM hot{};
    hot.hdr = {bar.m_hWnd, AFX_IDW_TOOLBAR, static_cast<UINT>(TBN_HOTITEMCHANGE)};
    hot.idNew = ID_CMD_ENABLED;
    hot.dwFlags = HICF_MOUSE | HICF_ENTERING;
    m_frame->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&hot));
    EXPECT_STREQ(status.GetPaneText(0), "Runs the enabled command");
    // idNew still names the button, so the leaving flag alone has to bring the idle message back.
    hot.dwFlags = HICF_MOUSE | HICF_LEAVING;
    m_frame->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&hot));
    EXPECT_STREQ(status.GetPaneText(0), "Ready");

    // The tool tip of a button.
    NMTTDISPINFOA tip{};
    tip.hdr = {bar.m_hWnd, ID_CMD_CHECKED, static_cast<UINT>(TTN_GETDISPINFOA)};
    // wParam is 0 here, so the command has to come from idFrom in the header.
    m_frame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
    EXPECT_STREQ(tip.lpszText, "Checked");
}

TEST_F(ControlBars, ViewMenuCommandsToggleTheBars)
{
    // CBarFrame has no entry for this command, so the base frame's handling does the toggling; the
    // view has to grow into the freed strip at once and give it back when the bar returns.
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(m_frame->m_statusBar.IsWindowVisible());
    EXPECT_EQ(RectInParent(m_view).bottom, Client().bottom);
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(m_frame->m_statusBar.IsWindowVisible());
    EXPECT_LT(RectInParent(m_view).bottom, Client().bottom);
}

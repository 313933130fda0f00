// The preview frame as the windows make it: a child of a parent frame
// (standing for the Explorer window, recording the commands it is sent),
// holding a statistics, a text and a picture view.
#include "views/DIBview.h"
#include "views/PrevFrame.h"
#include "views/Preview.h"
#include "views/PreviewCommands.h"
#include "views/NULLview.h"

#include "framework/framework.h"

#include "support/PumpMessages.h"
#include "support/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
constexpr UINT kNextPreview = 33087;
constexpr UINT kPreviousPreview = 33088;
// Serves twice: as the resource id given to LoadFrame and as the control id the frame must have
// again after full screen.
constexpr UINT kFrameId = 0xE902;

class COwnerFrame : public CFrameWnd
{
public:
    std::vector<UINT> m_commands;
    // Lets a test answer a command while the frame is still sending it. It runs after the id is
    // recorded, so m_commands already holds the command being answered.
    std::function<void(UINT)> m_onCommand;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // A nonzero lParam means that a control sent the message, and the framework gets it. The
        // others are recorded and reported as handled.
        if (lParam != 0)
            return CFrameWnd::OnCommand(wParam, lParam);
        m_commands.push_back(LOWORD(wParam));
        if (m_onCommand)
            m_onCommand(LOWORD(wParam));
        return TRUE;
    }
};

// Creates a view of no size. Nothing here deletes it: an MFC view deletes itself once its window
// is destroyed.
template <class View>
View* MakeView(CFrameWnd* parent, UINT id)
{
    auto* view = new View;
    CRect none(0, 0, 0, 0);
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, none, parent, id, nullptr))
        return nullptr;
    return view;
}

// Builds the owner, the frame inside it and the frame's three views before each test. The pointers
// own nothing; the objects go with their windows, which TearDown destroys through the owner.
class PrevFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_owner = new COwnerFrame;
        ASSERT_TRUE(m_owner->Create(nullptr, "Window", WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410)));
        // IsWindowVisible is false below a hidden ancestor, so Shown could not tell the bars apart
        // if the owner stayed hidden.
        m_owner->ShowWindow(SW_SHOWNOACTIVATE);
        m_frame = new CPrevFrame;
        ASSERT_TRUE(m_frame->LoadFrame(kFrameId, WS_CHILD | WS_VISIBLE, m_owner, nullptr));
        m_frame->MoveWindow(20, 30, 400, 300);
        m_statistics = MakeView<CNULLview>(m_frame, AFX_IDW_PANE_FIRST);
        m_text = MakeView<CPreview>(m_frame, AFX_IDW_PANE_FIRST + 1);
        m_picture = MakeView<CDIBview>(m_frame, AFX_IDW_PANE_FIRST + 2);
        ASSERT_TRUE(m_statistics != nullptr && m_text != nullptr && m_picture != nullptr);
        // The index matches the numbers of SetViewKind: 1 is the text view, whose kind brings the
        // text bar, and 2 the picture view.
        CView* views[3] = {m_statistics, m_text, m_picture};
        m_frame->SetViews(views);
        PumpWaitingMessages();
        // Drops whatever arrived during creation, so that a test compares only the commands it
        // caused itself.
        m_owner->m_commands.clear();
    }
    void TearDown() override
    {
        // In full screen the frame has no parent, and destroying the owner would not take it
        // along. The command makes it a child again first.
        if (m_frame != nullptr && m_frame->IsFullScreen())
            m_frame->SendMessage(WM_COMMAND, ID_FULL_SCREEN);
        if (m_owner != nullptr)
            m_owner->DestroyWindow();
    }
    bool Shown(CPrevFrame::Bar bar) { return m_frame->GetBar(bar).IsWindowVisible() != FALSE; }
    void Command(UINT id) { m_frame->SendMessage(WM_COMMAND, id); }
    // A button missing from the bar gives all bits set, so a check for a clear bit fails instead
    // of passing by accident.
    UINT Style(CPrevFrame::Bar bar, UINT id)
    {
        CToolBar& toolBar = m_frame->GetBar(bar);
        const int index = toolBar.CommandToIndex(id);
        return index >= 0 ? toolBar.GetButtonStyle(index) : 0xFFFFFFFFu;
    }

    COwnerFrame* m_owner = nullptr;
    CPrevFrame* m_frame = nullptr;
    CNULLview* m_statistics = nullptr;
    CPreview* m_text = nullptr;
    CDIBview* m_picture = nullptr;
};

TEST_F(PrevFrameTest, CreatesItsThreeBarsHiddenWithEveryButton)
{
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_STREQ(title, "Vexlo Preview");
    EXPECT_EQ(m_frame->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    struct Button
    {
        CPrevFrame::Bar bar;
        UINT id;
        UINT style;   // the check bits
    };
    const UINT check = TBBS_CHECKBOX;
    const UINT checked = TBBS_CHECKBOX | TBBS_CHECKED;
    // The last column is compared under the mask of both check bits: 0 is a plain button, check a
    // check button that is up, checked one that is down. Other style bits, such as the enabled
    // state, are left out of it.
    const Button buttons[] = {
        {CPrevFrame::textBar, 33092, 0},         {CPrevFrame::textBar, 57634, 0},
        {CPrevFrame::textBar, 33072, 0},         {CPrevFrame::textBar, 33073, 0},
        {CPrevFrame::textBar, 33094, check},     {CPrevFrame::textBar, 33097, check},
        {CPrevFrame::pictureBar, 33092, 0},      {CPrevFrame::pictureBar, 33093, checked},
        {CPrevFrame::pictureBar, 33080, check},  {CPrevFrame::pictureBar, 33078, 0},
        {CPrevFrame::pictureBar, 33079, 0},      {CPrevFrame::pictureBar, 33097, check},
        {CPrevFrame::slideBar, 33090, 0},        {CPrevFrame::slideBar, 33075, 0},
        {CPrevFrame::slideBar, 33089, 0},        {CPrevFrame::slideBar, 33077, check},
        {CPrevFrame::slideBar, 33151, checked},
    };
    for (const Button& b : buttons)
        EXPECT_EQ(Style(b.bar, b.id) & checked, b.style) << "bar " << b.bar << " button " << b.id;
    for (CPrevFrame::Bar bar : {CPrevFrame::textBar, CPrevFrame::pictureBar, CPrevFrame::slideBar}) {
        CToolBar& toolBar = m_frame->GetBar(bar);
        EXPECT_TRUE(::IsWindow(toolBar.m_hWnd));
        EXPECT_FALSE(Shown(bar));
        EXPECT_EQ(toolBar.GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC),
                  CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    }
    EXPECT_NE(m_frame->GetBar(CPrevFrame::textBar).GetBarStyle() & CBRS_ALIGN_TOP, 0u);
    EXPECT_NE(m_frame->GetBar(CPrevFrame::slideBar).GetBarStyle() & CBRS_ALIGN_BOTTOM, 0u);
    // The delay edit box and its spin sit in the slide bar, 1 to 30 from 1.
    CToolBar& slides = m_frame->GetBar(CPrevFrame::slideBar);
    CWnd* edit = slides.GetDlgItem(102);
    auto* spin = static_cast<CSpinButtonCtrl*>(slides.GetDlgItem(103));
    ASSERT_TRUE(edit != nullptr && spin != nullptr);
    EXPECT_NE(edit->GetStyle() & ES_NUMBER, 0u);
    int lower = 0;
    int upper = 0;
    spin->GetRange32(lower, upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 30);
    EXPECT_EQ(spin->GetPos32(), 1);
    EXPECT_EQ(spin->GetBuddy(), edit);
}

TEST_F(PrevFrameTest, TheViewKindShowsItsBar)
{
    struct Row
    {
        int kind;
        bool text;
        bool picture;
    };
    // The order matters, as each switch must also hide the bar of the kind before: 2 after 1 hides
    // the text bar, 0 hides both, and the last 2 brings the picture bar back from nothing.
    for (const Row& row : {Row{1, true, false}, Row{2, false, true}, Row{0, false, false}, Row{2, false, true}}) {
        m_frame->SetViewKind(row.kind);
        EXPECT_EQ(m_frame->Kind(), row.kind);
        EXPECT_EQ(Shown(CPrevFrame::textBar), row.text) << row.kind;
        EXPECT_EQ(Shown(CPrevFrame::pictureBar), row.picture) << row.kind;
    }
}

TEST_F(PrevFrameTest, TheSlideBarShowsForTwoItemsOrMore)
{
    m_frame->SetupSlides(1);
    EXPECT_FALSE(Shown(CPrevFrame::slideBar));
    m_frame->SetupSlides(2);
    EXPECT_TRUE(Shown(CPrevFrame::slideBar));
    // StopSlides takes the slide bar away, unlike the Stop button, which ends the show and leaves
    // the bar on screen.
    m_frame->StopSlides();
    EXPECT_FALSE(Shown(CPrevFrame::slideBar));
}

TEST_F(PrevFrameTest, ARunningShowStepsTheOwnerUntilTheEnd)
{
    m_frame->SetViewKind(2);
    m_frame->SetupSlides(3);
    Command(33089);   // Forward
    EXPECT_TRUE(m_frame->Slides().m_bRunning);
    for (CPrevFrame::Bar bar : {CPrevFrame::textBar, CPrevFrame::pictureBar, CPrevFrame::slideBar})
        EXPECT_FALSE(Shown(bar));
    // The timer message is sent by hand with the direction as its id, so the test need not wait
    // for the delay. The timer must still be set afterwards, ready for the next step.
    m_frame->SendMessage(WM_TIMER, SlideShow::forwards);
    EXPECT_EQ(m_owner->m_commands, std::vector<UINT>{kNextPreview});
    EXPECT_EQ(m_frame->Slides().m_nTimer, SlideShow::forwards);
    // The window finds no further item while showing the next one.
    m_owner->m_onCommand = [this](UINT) { m_frame->EndReached(0); };
    // The owner's answer comes nested inside this message, before the frame has finished its step.
    // The show must still be over when the message returns: no timer set again, Forward off
    // because that end was reached, and the bars hidden by the start back on screen.
    m_frame->SendMessage(WM_TIMER, SlideShow::forwards);
    EXPECT_FALSE(m_frame->Slides().m_bRunning);
    EXPECT_EQ(m_frame->Slides().m_nTimer, 0);
    EXPECT_FALSE(m_frame->Slides().ForwardEnabled());
    EXPECT_TRUE(m_frame->Slides().BackwardsEnabled());
    EXPECT_TRUE(Shown(CPrevFrame::pictureBar));
    EXPECT_TRUE(Shown(CPrevFrame::slideBar));
}

TEST_F(PrevFrameTest, StopAndTheTextViewClickShowTheBarsAgain)
{
    // Pressed once, ahead of the loop: the second round asserts that Backwards is enabled without
    // another press, so the setting must outlive both the stop and the next SetupSlides.
    Command(33077);   // Loop Slides, so that Backwards is there from the start
    for (UINT stop : {33075u, static_cast<UINT>(ID_SLIDE_SHOW)}) {
        m_frame->SetViewKind(1);
        m_frame->SetupSlides(2);
        ASSERT_TRUE(m_frame->Slides().BackwardsEnabled());
        Command(33090);   // Backwards
        m_frame->SendMessage(WM_TIMER, SlideShow::backwards);
        EXPECT_FALSE(Shown(CPrevFrame::textBar));
        Command(stop);
        EXPECT_FALSE(m_frame->Slides().m_bRunning) << stop;
        EXPECT_TRUE(Shown(CPrevFrame::textBar)) << stop;
        EXPECT_TRUE(Shown(CPrevFrame::slideBar)) << stop;
    }
    // One step for each round, from its timer message. Neither starting nor stopping the show
    // sends the owner anything.
    EXPECT_EQ(m_owner->m_commands, (std::vector<UINT>{kPreviousPreview, kPreviousPreview}));
}

TEST_F(PrevFrameTest, SingleStepsGoToTheOwner)
{
    m_frame->SetupSlides(2);
    Command(33151);   // Enable Slide Show off: one step per press
    CToolBar& slides = m_frame->GetBar(CPrevFrame::slideBar);
    // Enabled and checked states of the bar are refreshed by the idle update. No message loop runs
    // here, so the test sends the message itself before it looks.
    slides.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(slides.GetDlgItem(102)->IsWindowEnabled());
    EXPECT_FALSE(slides.GetDlgItem(103)->IsWindowEnabled());
    EXPECT_EQ(Style(CPrevFrame::slideBar, 33151) & TBBS_CHECKED, 0u);
    Command(33089);
    Command(33090);
    Command(ID_NEXT_SLIDE);
    Command(33078);   // Bigger
    EXPECT_FALSE(m_frame->Slides().m_bRunning);
    // With the show off, Forward, Backwards and ID_NEXT_SLIDE each send one step at once, and
    // Bigger asks for the item again. Switching the show off sent nothing.
    EXPECT_EQ(m_owner->m_commands,
              (std::vector<UINT>{kNextPreview, kPreviousPreview, kNextPreview, ID_UPDATE_PREVIEW}));
    // The picture bar gets no idle update from the test, so these states must change within the
    // commands themselves. Bigger releases Normal, and Normal and Fit to Window release each
    // other.
    EXPECT_EQ(Style(CPrevFrame::pictureBar, 33093) & TBBS_CHECKED, 0u);
    Command(33080);   // Fit to Window
    EXPECT_NE(Style(CPrevFrame::pictureBar, 33080) & TBBS_CHECKED, 0u);
    Command(33093);   // Normal
    EXPECT_NE(Style(CPrevFrame::pictureBar, 33093) & TBBS_CHECKED, 0u);
    EXPECT_EQ(Style(CPrevFrame::pictureBar, 33080) & TBBS_CHECKED, 0u);
}

TEST_F(PrevFrameTest, TheTextBarDrivesTheTextView)
{
    const int size = m_text->GetFontSize();
    Command(33072);   // Bigger: the view asks for the item again itself
    // Bigger lowers the number that GetFontSize returns by 1, and 33073 raises it again; the
    // direction is part of what is tested.
    EXPECT_EQ(m_text->GetFontSize(), size - 1);
    Command(33073);
    EXPECT_EQ(m_text->GetFontSize(), size);
    // Binary/Text follows its button, which toggles itself when clicked.
    CToolBar& bar = m_frame->GetBar(CPrevFrame::textBar);
    const int index = bar.CommandToIndex(33094);
    // Sending the command does not touch the button as a click would, so the check is set first;
    // the frame takes the new mode from it.
    bar.SetButtonStyle(index, TBBS_CHECKBOX | TBBS_CHECKED);
    Command(33094);
    EXPECT_TRUE(m_text->IsBinaryMode());
    bar.SetButtonStyle(index, TBBS_CHECKBOX);
    Command(33094);
    EXPECT_FALSE(m_text->IsBinaryMode());
    Command(33092);   // Open For Editing does nothing
    // Two font steps and two mode switches make four requests. Open For Editing adds none.
    EXPECT_EQ(m_owner->m_commands, (std::vector<UINT>{ID_UPDATE_PREVIEW, ID_UPDATE_PREVIEW, ID_UPDATE_PREVIEW,
                                                      ID_UPDATE_PREVIEW}));
}

TEST_F(PrevFrameTest, TheDelayComesFromTheEditClamped)
{
    CWnd* edit = m_frame->GetBar(CPrevFrame::slideBar).GetDlgItem(102);
    ASSERT_NE(edit, nullptr);
    // Setting the text directly gets past the range of the spin: 45 must come down to 30, and 0
    // must go up to 1.
    edit->SetWindowText("45");
    m_frame->SetupSlides(2);
    Command(33089);
    EXPECT_EQ(m_frame->Slides().m_nDelay, 30);
    // The edit is read when Forward starts a show, so the first show has to end before the second
    // text can count.
    Command(33075);
    edit->SetWindowText("0");
    Command(33089);
    EXPECT_EQ(m_frame->Slides().m_nDelay, 1);
}

TEST_F(PrevFrameTest, FullScreenLeavesAndComesBackToItsPane)
{
    CRect before;
    m_frame->GetWindowRect(&before);
    // Both rectangles are taken in client coordinates of the owner, so they compare the place in
    // the pane and not the place on the screen.
    m_owner->ScreenToClient(&before);
    Command(ID_FULL_SCREEN);
    ASSERT_TRUE(m_frame->IsFullScreen());
    EXPECT_EQ(::GetParent(m_frame->m_hWnd), nullptr);
    EXPECT_EQ(m_frame->GetStyle() & WS_CHILD, 0u);
    EXPECT_FALSE(m_owner->IsWindowVisible());
    EXPECT_TRUE(m_frame->IsWindowVisible());
    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    // Full screen reaches 2 pixels past the desktop on each side: a desktop of 0, 0, 1920, 1080
    // gives a frame of -2, -2, 1922, 1082.
    desktop.InflateRect(2, 2);
    CRect full;
    m_frame->GetWindowRect(&full);
    EXPECT_EQ(full, desktop);
    // Steps still reach the window while the frame is off its pane.
    Command(ID_NEXT_SLIDE);
    EXPECT_EQ(m_owner->m_commands, std::vector<UINT>{kNextPreview});

    Command(ID_FULL_SCREEN);
    EXPECT_FALSE(m_frame->IsFullScreen());
    EXPECT_EQ(m_frame->GetParent(), m_owner);
    // Parent, control id and child style must all be restored, or the frame would not be the same
    // pane to its owner.
    EXPECT_EQ(m_frame->GetDlgCtrlID(), static_cast<int>(kFrameId));
    EXPECT_NE(m_frame->GetStyle() & WS_CHILD, 0u);
    EXPECT_TRUE(m_owner->IsWindowVisible());
    EXPECT_TRUE(m_frame->IsWindowVisible());
    CRect after;
    m_frame->GetWindowRect(&after);
    m_owner->ScreenToClient(&after);
    EXPECT_EQ(after, before);
}

TEST_F(PrevFrameTest, FullScreenDuringAShowOnlyStopsIt)
{
    m_frame->SetupSlides(2);
    Command(33089);
    // The command that otherwise switches to full screen is used up by stopping the show, and the
    // frame keeps its parent.
    Command(ID_FULL_SCREEN);
    EXPECT_FALSE(m_frame->Slides().m_bRunning);
    EXPECT_FALSE(m_frame->IsFullScreen());
    EXPECT_EQ(m_frame->GetParent(), m_owner);
}

// Looked at, not compared: run only when QMX_SCREENSHOT names the file.
TEST_F(PrevFrameTest, ScreenshotPictureAndSlideBars)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    // The picture view without a picture shows its black ground.
    m_statistics->ShowWindow(SW_HIDE);
    // MFC's frame layout gives the space left by the bars to the window with the id
    // AFX_IDW_PANE_FIRST. The statistics view gives that id up first, taking the unused + 3, so
    // that no two views share an id when the picture view takes it over.
    m_statistics->SetDlgCtrlID(AFX_IDW_PANE_FIRST + 3);
    m_picture->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    m_picture->ShowWindow(SW_SHOW);
    CRect client;
    m_owner->GetClientRect(&client);
    m_frame->MoveWindow(&client);
    m_frame->SetViewKind(2);
    m_frame->SetupSlides(3);
    // Without an idle loop the buttons would be drawn in stale states, so the update goes to all
    // descendants before the painting.
    m_frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    m_owner->UpdateWindow();
    SettleWindows();
    CRect window;
    m_owner->GetWindowRect(&window);
    EXPECT_TRUE(SaveScreen(window, path));
}
}

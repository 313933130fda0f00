/*
 * Runs the preview frame's tool bars, slide show and full screen switch. The slide show's state
 * lives in m_show, while this code owns the timer and the bars: a button or timer tick asks m_show
 * what to do, then sends a Next or Previous Preview command to the owning window. That window may
 * call back through EndReached, SetViewKind or StopSlides before the command returns. SetViewKind
 * leaves the bars alone while a show runs, so a show has to be stopped in m_show before its bars
 * can be brought back.
 */
#include "views/PrevFrame.h"

#include "views/DIBview.h"
#include "views/Preview.h"
#include "views/PreviewCommands.h"

#include "framework/CmdUI.h"
#include "framework/View.h"

namespace
{
// The window's slide steps.
constexpr UINT kNextPreview = 33087;
constexpr UINT kPreviousPreview = 33088;

// The bars' commands.
constexpr UINT kIncreaseFont = 33072;
constexpr UINT kDecreaseFont = 33073;
constexpr UINT kStopSlides = 33075;
constexpr UINT kLoopSlides = 33077;
constexpr UINT kZoomIn = 33078;
constexpr UINT kZoomOut = 33079;
constexpr UINT kFitToWindow = 33080;
constexpr UINT kForward = 33089;
constexpr UINT kBackwards = 33090;
constexpr UINT kOpenForEditing = 33092;
constexpr UINT kNormalSize = 33093;
constexpr UINT kBinaryText = 33094;
constexpr UINT kEnableSlides = 33151;

constexpr UINT kDelayEdit = 102;
constexpr UINT kDelaySpin = 103;
// The slide bar's places for the delay edit box and its spin.
constexpr int kDelaySlot = 7;
constexpr int kSpinSlot = 8;

constexpr DWORD kBarStyle = 0x50002800;   // child, visible, top
constexpr UINT kBarId = 0xE800;
}

IMPLEMENT_DYNCREATE(CPrevFrame, CSplitterSubFrame)

BEGIN_MESSAGE_MAP(CPrevFrame, CSplitterSubFrame)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_COMMAND(kForward, OnForward)
    ON_COMMAND(kBackwards, OnBackwards)
    ON_COMMAND(kStopSlides, OnStop)
    ON_COMMAND(ID_SLIDE_SHOW, OnSlideShow)
    ON_COMMAND(ID_NEXT_SLIDE, OnNextSlide)
    ON_COMMAND(kEnableSlides, OnEnableSlides)
    ON_COMMAND(kLoopSlides, OnLoopSlides)
    ON_UPDATE_COMMAND_UI(kStopSlides, OnUpdateStop)
    ON_UPDATE_COMMAND_UI(kForward, OnUpdateForward)
    ON_UPDATE_COMMAND_UI(kBackwards, OnUpdateBackwards)
    ON_UPDATE_COMMAND_UI(kEnableSlides, OnUpdateEnableSlides)
    ON_UPDATE_COMMAND_UI(kLoopSlides, OnUpdateLoopSlides)
    ON_UPDATE_COMMAND_UI(ID_FULL_SCREEN, OnUpdateFullScreen)
    ON_COMMAND(kNormalSize, OnNormalSize)
    ON_COMMAND(kFitToWindow, OnFitToWindow)
    ON_COMMAND(kZoomIn, OnZoomIn)
    ON_COMMAND(kZoomOut, OnZoomOut)
    ON_COMMAND(kIncreaseFont, OnIncreaseFont)
    ON_COMMAND(kDecreaseFont, OnDecreaseFont)
    ON_COMMAND(kBinaryText, OnBinaryText)
    ON_COMMAND(kOpenForEditing, OnOpenForEditing)
    ON_COMMAND(ID_FULL_SCREEN, OnFullScreen)
END_MESSAGE_MAP()

CPrevFrame::CPrevFrame() = default;

CPrevFrame::~CPrevFrame() = default;

// The pointers are borrowed and indexed by kind. Until they are set they are null, and the
// dynamic_casts in the command handlers then yield null and skip the view.
void CPrevFrame::SetViews(CView* const views[kViewCount])
{
    for (int i = 0; i < kViewCount; ++i)
        m_pViews[i] = views[i];
}

BOOL CPrevFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CSplitterSubFrame::PreCreateWindow(cs))
        return FALSE;
    // The base class has filled in its styles by now, so the sunken edge is removed last.
    cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    return TRUE;
}

// Creation.

int CPrevFrame::OnCreate(LPCREATESTRUCTA cs)
{
    SetWindowText("Vexlo Preview");
    if (CSplitterSubFrame::OnCreate(cs) == -1)
        return -1;
    // The bars come first because the check styles below need their buttons, and the delay
    // controls are children of the slide bar.
    for (Bar bar : {textBar, pictureBar, slideBar})
        if (!CreateBar(bar))
            return -1;
    SetCheckStyle(textBar, kBinaryText, false);
    SetCheckStyle(textBar, ID_FULL_SCREEN, false);
    SetCheckStyle(pictureBar, kNormalSize, true);
    SetCheckStyle(pictureBar, kFitToWindow, false);
    SetCheckStyle(pictureBar, ID_FULL_SCREEN, false);
    SetCheckStyle(slideBar, kLoopSlides, false);
    SetCheckStyle(slideBar, kEnableSlides, true);
    if (!CreateDelayControls())
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndBars[textBar], AFX_IDW_DOCKBAR_TOP);
    DockControlBar(&m_wndBars[pictureBar], AFX_IDW_DOCKBAR_TOP);
    DockControlBar(&m_wndBars[slideBar], AFX_IDW_DOCKBAR_BOTTOM);
    HideAllBars();
    return 0;
}

BOOL CPrevFrame::CreateBar(Bar bar)
{
    CToolBar& toolBar = m_wndBars[bar];
    if (!toolBar.Create(this, kBarStyle, kBarId) || !toolBar.LoadToolBar(kBarResources[bar]))
        return FALSE;
    toolBar.SetBarStyle(toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    return TRUE;
}

BOOL CPrevFrame::CreateDelayControls()
{
    CToolBar& bar = m_wndBars[slideBar];
    // The highest slot used is index 8, so the bar resource must supply at least nine items.
    if (bar.GetCount() <= kSpinSlot)
        return FALSE;
    // For a separator the last argument is its width, so both places are widened before
    // GetItemRect measures them for the controls.
    bar.SetButtonInfo(kDelaySlot, kDelayEdit, TBBS_SEPARATOR, 2 * bar.m_sizeButton.cx);
    bar.SetButtonInfo(kSpinSlot, kDelaySpin, TBBS_SEPARATOR, bar.m_sizeButton.cx);
    CRect rect;
    bar.GetItemRect(kDelaySlot, &rect);
    if (!m_wndDelay.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER | ES_RIGHT, rect, &bar, kDelayEdit))
        return FALSE;
    m_wndDelay.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(SYSTEM_FONT)), FALSE);
    bar.GetItemRect(kSpinSlot, &rect);
    if (!m_wndSpin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, rect, &bar,
                          kDelaySpin))
        return FALSE;
    // The buddy is set before the position: UDS_SETBUDDYINT makes SetPos write the minimum delay
    // into the edit box, which is where ReadDelay looks for it.
    m_wndSpin.SetBuddy(&m_wndDelay);
    m_wndSpin.SetRange(SlideShow::kMinDelay, SlideShow::kMaxDelay);
    m_wndSpin.SetPos(SlideShow::kMinDelay);
    return TRUE;
}

void CPrevFrame::SetCheckStyle(Bar bar, UINT id, bool checked)
{
    const int index = m_wndBars[bar].CommandToIndex(id);
    // A check button toggles itself when clicked, before its command arrives, so IsChecked in a
    // handler gives the new state.
    if (index >= 0)
        m_wndBars[bar].SetButtonStyle(index, TBBS_CHECKBOX | (checked ? TBBS_CHECKED : 0));
}

bool CPrevFrame::IsChecked(Bar bar, UINT id) const
{
    const int index = m_wndBars[bar].CommandToIndex(id);
    return index >= 0 && (m_wndBars[bar].GetButtonStyle(index) & TBBS_CHECKED) != 0;
}

// What the window calls.

void CPrevFrame::StopSlides()
{
    if (m_hWnd == nullptr)
        return;
    KillSlideTimer();
    // A show cut short by the window leaves the kind's bar, not nothing.
    const bool wasRunning = m_show.Stop();
    if (wasRunning)
        SetViewKind(m_nViewKind);
    ShowControlBar(&m_wndBars[slideBar], FALSE, FALSE);
}

void CPrevFrame::SetViewKind(int kind)
{
    // The kind is kept even when the bars may not change yet, so that ShowBarsAgain later shows
    // the bar of the item previewed last. Kind 0 shows neither bar.
    m_nViewKind = kind;
    if (m_show.m_bRunning || m_wndBars[textBar].m_hWnd == nullptr)
        return;
    ShowControlBar(&m_wndBars[textBar], kind == 1, TRUE);
    ShowControlBar(&m_wndBars[pictureBar], kind == 2, FALSE);
}

void CPrevFrame::SetupSlides(int count)
{
    if (m_hWnd == nullptr)
        return;
    KillSlideTimer();
    // Taken before Setup, which may change the running state; the kind's bar was hidden if a show
    // was under way.
    const bool wasRunning = m_show.m_bRunning;
    const bool shown = m_show.Setup(count);
    if (wasRunning)
        SetViewKind(m_nViewKind);
    ShowControlBar(&m_wndBars[slideBar], shown, TRUE);
    RecalcLayout();
}

void CPrevFrame::EndReached(int flag)
{
    if (!m_show.EndReached(flag == 0 ? SlideShow::forwards : SlideShow::backwards))
        return;
    KillSlideTimer();
    ShowBarsAgain();
}

// The slide show.

void CPrevFrame::OnForward()
{
    Press(SlideShow::forwards);
}

void CPrevFrame::OnBackwards()
{
    Press(SlideShow::backwards);
}

void CPrevFrame::Press(SlideShow::Direction direction)
{
    // A start without a timer is a single step, sent at once. Otherwise the timer id carries the
    // direction, and the first step waits for the first tick.
    const SlideShow::Start start = m_show.Press(direction);
    if (start.timer == 0) {
        SendToOwner(start.step == SlideShow::backwards ? kPreviousPreview : kNextPreview);
        return;
    }
    HideAllBars();
    StartSlideTimer(start.timer);
}

void CPrevFrame::OnTimer(UINT_PTR id)
{
    // Each tick is used as a one-shot: the timer is set again only after the step has been
    // handled, so a slow preview cannot pile up ticks and the delay counts from its end.
    KillSlideTimer();
    const int timer = static_cast<int>(id);
    const SlideShow::Direction step = m_show.Fire(timer);
    if (step == SlideShow::none)
        return;
    SendToOwner(step == SlideShow::backwards ? kPreviousPreview : kNextPreview);
    // SendToOwner waits for the window, which may have reported the end of the selection
    // meanwhile, so whether to go on is asked only now.
    if (m_show.Rearm(timer)) {
        StartSlideTimer(timer);
        return;
    }
    // Switched off meanwhile: the show ends here rather than with its bars hidden.
    if (m_show.Stop())
        ShowBarsAgain();
}

void CPrevFrame::OnStop()
{
    KillSlideTimer();
    // The bars are touched only if a show was really running; a stray Stop leaves them as they
    // are.
    if (m_show.Stop())
        ShowBarsAgain();
}

void CPrevFrame::OnSlideShow()
{
    // This command only ends a running show; starting one goes through Press.
    if (m_show.m_bRunning)
        OnStop();
}

void CPrevFrame::OnNextSlide()
{
    SendToOwner(kNextPreview);
}

void CPrevFrame::OnEnableSlides()
{
    m_show.m_bEnabled = !m_show.m_bEnabled;
}

void CPrevFrame::OnLoopSlides()
{
    m_show.m_bLoop = !m_show.m_bLoop;
}

void CPrevFrame::OnUpdateStop(CCmdUI* ui)
{
    ui->Enable(m_show.StopEnabled());
    // The stop button's update doubles as the poll of the edit box, so m_nDelay follows typing and
    // the spin without a change handler.
    ReadDelay();
}

void CPrevFrame::OnUpdateForward(CCmdUI* ui)
{
    ui->Enable(m_show.ForwardEnabled());
}

void CPrevFrame::OnUpdateBackwards(CCmdUI* ui)
{
    ui->Enable(m_show.BackwardsEnabled());
}

void CPrevFrame::OnUpdateEnableSlides(CCmdUI* ui)
{
    ui->SetCheck(m_show.m_bEnabled ? 1 : 0);
    // The edit box and spin have no update handler of their own, so they follow the enable button
    // here.
    for (CWnd* control : {static_cast<CWnd*>(&m_wndDelay), static_cast<CWnd*>(&m_wndSpin)})
        if (control->m_hWnd != nullptr)
            control->EnableWindow(m_show.m_bEnabled);
}

void CPrevFrame::OnUpdateLoopSlides(CCmdUI* ui)
{
    ui->SetCheck(m_show.m_bLoop ? 1 : 0);
}

void CPrevFrame::OnUpdateFullScreen(CCmdUI* ui)
{
    ui->SetCheck(m_bFullScreen ? 1 : 0);
}

void CPrevFrame::KillSlideTimer()
{
    if (m_hWnd == nullptr)
        return;
    // The ids are the two directions; both are killed since the caller need not know which one is
    // running.
    KillTimer(SlideShow::backwards);
    KillTimer(SlideShow::forwards);
}

void CPrevFrame::StartSlideTimer(int id)
{
    // Read again for each slide, so a new delay counts from the next one. It is in seconds: 5
    // gives a 5000 ms timer.
    ReadDelay();
    SetTimer(static_cast<UINT_PTR>(id), static_cast<UINT>(m_show.m_nDelay) * 1000u, nullptr);
}

void CPrevFrame::ReadDelay()
{
    if (m_wndDelay.m_hWnd == nullptr)
        return;
    CString text;
    m_wndDelay.GetWindowText(text);
    m_show.m_nDelay = SlideShow::DelayFromText(text, m_show.m_nDelay);
}

void CPrevFrame::ShowBarsAgain()
{
    SetViewKind(m_nViewKind);
    ShowControlBar(&m_wndBars[slideBar], TRUE, FALSE);
}

void CPrevFrame::HideAllBars()
{
    // The hides are delayed so that the single RecalcLayout below lays the frame out once for all
    // the bars.
    for (CToolBar& bar : m_wndBars)
        ShowControlBar(&bar, FALSE, TRUE);
    RecalcLayout();
}

CWnd* CPrevFrame::OwningWindow() const
{
    // In full screen the frame has no parent frame to find, so the one saved on entry answers
    // instead.
    if (m_bFullScreen)
        return m_pFullScreenOwner;
    return GetParentFrame();
}

void CPrevFrame::SendToOwner(UINT command)
{
    if (CWnd* owner = OwningWindow(); owner != nullptr)
        owner->SendMessage(WM_COMMAND, command);
}

// The picture and text bars.

void CPrevFrame::OnNormalSize()
{
    // Both buttons are set explicitly: a click on the one already pressed has just toggled it off,
    // and this presses it again.
    SetCheckStyle(pictureBar, kNormalSize, true);
    SetCheckStyle(pictureBar, kFitToWindow, false);
    if (auto* picture = dynamic_cast<CDIBview*>(m_pViews[2]))
        picture->SetNormal();
}

void CPrevFrame::OnFitToWindow()
{
    SetCheckStyle(pictureBar, kNormalSize, false);
    SetCheckStyle(pictureBar, kFitToWindow, true);
    if (auto* picture = dynamic_cast<CDIBview*>(m_pViews[2]))
        picture->SetFit();
}

void CPrevFrame::OnZoomIn()
{
    // A stepped zoom is neither normal size nor fitted, so both buttons are released.
    SetCheckStyle(pictureBar, kNormalSize, false);
    SetCheckStyle(pictureBar, kFitToWindow, false);
    if (auto* picture = dynamic_cast<CDIBview*>(m_pViews[2]))
        picture->ZoomIn();
    SendToOwner(ID_UPDATE_PREVIEW);
}

void CPrevFrame::OnZoomOut()
{
    SetCheckStyle(pictureBar, kNormalSize, false);
    SetCheckStyle(pictureBar, kFitToWindow, false);
    if (auto* picture = dynamic_cast<CDIBview*>(m_pViews[2]))
        picture->ZoomOut();
    SendToOwner(ID_UPDATE_PREVIEW);
}

void CPrevFrame::OnIncreaseFont()
{
    if (auto* text = dynamic_cast<CPreview*>(m_pViews[1]))
        text->IncreaseFont();
}

void CPrevFrame::OnDecreaseFont()
{
    if (auto* text = dynamic_cast<CPreview*>(m_pViews[1]))
        text->DecreaseFont();
}

void CPrevFrame::OnBinaryText()
{
    auto* text = dynamic_cast<CPreview*>(m_pViews[1]);
    // The mode has to be set before the owner is asked to update the preview below.
    if (text != nullptr)
        text->SetBinaryMode(IsChecked(textBar, kBinaryText));
    SendToOwner(ID_UPDATE_PREVIEW);
    if (text != nullptr)
        text->Invalidate();
}

// Full screen.

void CPrevFrame::OnFullScreen()
{
    // During a show this command only stops it; a second use is needed to switch full screen.
    if (m_show.m_bRunning) {
        OnStop();
        return;
    }
    if (m_bFullScreen)
        LeaveFullScreen();
    else
        EnterFullScreen();
    // Both helpers leave the frame hidden, so the new layout is done before it appears.
    RecalcLayout();
    ShowWindow(SW_SHOW);
}

void CPrevFrame::EnterFullScreen()
{
    ShowWindow(SW_HIDE);
    // The parent frame, id, parent and owner must be saved before the calls below replace them.
    m_pFullScreenOwner = GetParentFrame();
    m_nSavedId = GetDlgCtrlID();
    m_hSavedParent = ::GetParent(m_hWnd);
    m_hSavedOwner = m_hWndOwner;
    // The rectangle is in screen coordinates, but a child is moved in its parent's. With the
    // parent's client origin at 300, 120, a frame at 310, 150 is saved as 10, 30.
    GetWindowRect(&m_rcSaved);
    if (m_hSavedParent != nullptr)
        ::MapWindowPoints(nullptr, m_hSavedParent, reinterpret_cast<POINT*>(&m_rcSaved), 2);
    // A top-level window's id is its menu: none.
    SetDlgCtrlID(0);
    ModifyStyle(WS_CHILD, WS_POPUP | WS_MAXIMIZE);
    SetParent(nullptr);
    // The text view asks the frame's owner to show the item again.
    SetOwner(m_pFullScreenOwner);
    m_bFullScreen = TRUE;
    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    // Two extra pixels a side push the frame's edges off the screen: 1920 x 1080 becomes -2, -2 to
    // 1922, 1082.
    desktop.InflateRect(2, 2);
    MoveWindow(&desktop, FALSE);
    if (m_pFullScreenOwner != nullptr)
        m_pFullScreenOwner->ShowWindow(SW_HIDE);
}

void CPrevFrame::LeaveFullScreen()
{
    ShowWindow(SW_HIDE);
    if (m_pFullScreenOwner != nullptr)
        m_pFullScreenOwner->ShowWindow(SW_SHOW);
    // The child style has to be back before SetParent, and the id after it, since a window without
    // WS_CHILD has a menu in the id's place.
    ModifyStyle(WS_POPUP | WS_MAXIMIZE, WS_CHILD);
    ::SetParent(m_hWnd, m_hSavedParent);
    // Assigned directly to restore exactly what was saved, null included.
    m_hWndOwner = m_hSavedOwner;
    SetDlgCtrlID(m_nSavedId);
    MoveWindow(&m_rcSaved, FALSE);
    m_bFullScreen = FALSE;
    m_pFullScreenOwner = nullptr;
}

/*
 * Runs a two-part help window: a 90-pixel strip with its own movie, and a child pane whose movie
 * shows the topics. Commands from the strip's movie arrive in OnFSCommand and lead to a slide, a
 * topic or a step through the history. Topics reported by the pane end in AddHistory, where
 * m_bNavigating tells a replayed topic from a new one. Both slides dispatch messages while they
 * run, so m_bSliding holds off a second slide and the window is checked again after each wait.
 */
#include "app/FlashHelpFrame.h"

#include "app/HelpHistoryEntry.h"
#include "app/HelpShapes.h"
#include "app/PlayerWindow.h"
#include "app/base/ProgramMessages.h"
#include "operations/ProgressBaseDlg.h"

#include <cstring>
#include <string>

namespace
{
constexpr int kStripWidth = 90;
constexpr int kOpenWidth = 480;
constexpr int kPaneOpen = 400;
constexpr int kHeight = 480;
constexpr int kSlideStep = 10;
constexpr DWORD kSlideStepMs = 20;
constexpr int kHelpIcon = 199;
constexpr int kSlideBackground = 2;  // override level of the pane's background
constexpr int kAlignRight = 0x20;

void PlayFromStart(PlayerWindow* player)
{
    if (player == nullptr)
        return;
    player->GotoFrame(0);
    player->Play();
}

// Clears a flag however the slide leaves.
class SlidingFlag
{
public:
    explicit SlidingFlag(BYTE& flag) : m_flag(flag) { m_flag = TRUE; }
    ~SlidingFlag() { m_flag = FALSE; }
    SlidingFlag(const SlidingFlag&) = delete;
    SlidingFlag& operator=(const SlidingFlag&) = delete;

private:
    BYTE& m_flag;
};
}

const char* CFlashHelpFrame::s_pszMovieURL = "RSC://HELPSWF";

IMPLEMENT_DYNAMIC(CFlashHelpFrame, CFlashWnd)

BEGIN_MESSAGE_MAP(CFlashHelpFrame, CFlashWnd)
    ON_WM_DESTROY()
    ON_WM_NCHITTEST()
    ON_MESSAGE(WM_FSCOMMAND, OnFSCommand)
END_MESSAGE_MAP()

CFlashHelpFrame::CFlashHelpFrame() = default;

CFlashHelpFrame::~CFlashHelpFrame()
{
    // Destroyed here, while this class still answers its window's last messages.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
    // m_pCurrent may stand anywhere in the history, so the walk goes back to the oldest entry
    // first; without a history the delete gets null and does nothing.
    CHelpHistoryEntry* oldest = m_pCurrent;
    while (oldest != nullptr && oldest->m_pPrev != nullptr)
        oldest = oldest->m_pPrev;
    delete oldest;
    if (m_hDragRegion != nullptr)
        ::DeleteObject(m_hDragRegion);
}

BOOL CFlashHelpFrame::Create()
{
    if (!CreateEx(0, nullptr, "Vexlo Help", WS_POPUP | WS_CLIPCHILDREN, 450, 100, kStripWidth, kHeight, nullptr,
                  nullptr))
        return FALSE;
    SetShape(10);
    m_hIcon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kHelpIcon));
    if (m_hIcon != nullptr) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    }
    if (m_pPlayer != nullptr) {
        // The layout rectangle is set before the movie is opened. Right alignment keeps the strip
        // at the right edge when SlideOut widens that rectangle from 90 to 480.
        m_pPlayer->m_bFixedLayout = TRUE;
        m_pPlayer->m_rcFixed = RECT{0, 0, kStripWidth, kHeight};
        m_pPlayer->OpenURL(s_pszMovieURL);
        m_pPlayer->SetScaleMode(m_pPlayer->ScaleMode() | kAlignRight);
        ShowWindow(SW_SHOWNORMAL);
        PlayFromStart(m_pPlayer);
    }
    if (m_wndContent.Create(this)) {
        m_wndContent.ShowWindow(SW_SHOWNORMAL);
        PlayFromStart(m_wndContent.m_pPlayer);
    }
    return TRUE;
}

// Create passes 10, SlideOut 400 and SlideIn the widths between. The system owns the window region
// once SetWindowRgn succeeds, so it is deleted here only after a failure; the drag region stays
// ours and is replaced at each change.
void CFlashHelpFrame::SetShape(int a)
{
    m_hRegion = CreateHelpFrameRegion(a);
    if (!::SetWindowRgn(m_hWnd, m_hRegion, TRUE))
        ::DeleteObject(m_hRegion);
    if (m_hDragRegion != nullptr)
        ::DeleteObject(m_hDragRegion);
    m_hDragRegion = CreateHelpDragRegion(a);
}

// A request during a slide is dropped, not queued for later.
void CFlashHelpFrame::Slide(BOOL out)
{
    if (m_bSliding)
        return;
    if (out)
        SlideOut();
    else
        SlideIn();
}

// Widens the frame in one step and leaves the visible movement to the pane's movie. The animation
// and the notice move that movie off its topic, so the current one is shown again at the end.
void CFlashHelpFrame::SlideOut()
{
    SlidingFlag sliding(m_bSliding);
    HWND self = m_hWnd;
    m_bOut = TRUE;
    PlayerWindow* pane = m_wndContent.m_pPlayer;
    if (pane != nullptr)
        pane->SetBackgroundColor(0, kSlideBackground);
    SetShape(kPaneOpen);
    m_wndContent.SetShape(kPaneOpen);
    m_wndContent.SetWindowPos(nullptr, 0, 0, kPaneOpen, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_pPlayer != nullptr)
        m_pPlayer->m_rcFixed = RECT{0, 0, kOpenWidth, kHeight};
    RECT r{};
    GetWindowRect(&r);
    // The left edge moves by the 390 pixels gained, so the right edge stays put: a frame from 450
    // to 540 becomes one from 60 to 540.
    SetWindowPos(nullptr, r.left - (kOpenWidth - kStripWidth), r.top, kOpenWidth, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (pane != nullptr)
        pane->CaptureBackground();
    m_wndContent.GotoLabelAndPlay("Slide Out");
    m_wndContent.WaitWhilePlaying();
    // The waits run messages: the frame may have gone with its pane.
    if (!::IsWindow(self))
        return;
    if (m_wndContent.m_pPlayer != nullptr)
        m_wndContent.m_pPlayer->ResetBackgroundColor();
    if (!m_bNoticeShown) {
        // Set before the wait, so the notice is started only once for each frame object.
        m_bNoticeShown = TRUE;
        m_wndContent.GotoLabelAndPlay("Copyright");
        m_wndContent.WaitWhilePlaying();
        if (!::IsWindow(self))
            return;
    }
    GotoLabel("SlideButton:SlideIn");
    ReshowCurrent();
}

// Here the window itself moves: it shrinks from 480 to 90 in 39 steps of 10 pixels, at least 20 ms
// apart, so the slide takes 780 ms or more. Both movies are stopped and painting only copies their
// buffers.
void CFlashHelpFrame::SlideIn()
{
    SlidingFlag sliding(m_bSliding);
    HWND self = m_hWnd;
    m_bOut = FALSE;
    RECT r{};
    GetWindowRect(&r);
    if (m_pPlayer != nullptr)
        m_pPlayer->CaptureBackground();
    if (m_pPlayer != nullptr)
        m_pPlayer->StopPlay();
    if (m_wndContent.m_pPlayer != nullptr)
        m_wndContent.m_pPlayer->StopPlay();
    m_bSlidePaint = 1;
    m_wndContent.m_bSlidePaint = 1;
    if (m_pPlayer != nullptr)
        m_pPlayer->m_ptSlide = POINT{0, 0};
    BOOL pump = TRUE;
    DWORD last = ::GetTickCount();
    while (r.right - r.left > kStripWidth) {
        // The regions are cut before the windows shrink. On the first pass the frame is 480 wide
        // and the pane 400, so both shapes get 390; on the last the frame is 100 wide and both get
        // 10, as in Create.
        SetShape(r.right - r.left - kStripWidth);
        RECT pane{};
        m_wndContent.GetWindowRect(&pane);
        int paneWidth = pane.right - pane.left - kSlideStep;
        m_wndContent.SetShape(paneWidth);
        m_wndContent.SetWindowPos(nullptr, 0, 0, paneWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The window moves right under a strip that stays on the screen:
        // its picture is taken that much further right in the buffer.
        if (m_pPlayer != nullptr)
            m_pPlayer->m_ptSlide.x += kSlideStep;
        SetWindowPos(nullptr, r.left + kSlideStep, r.top, r.right - r.left - kSlideStep, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (pump)
            pump = CProgressBaseDlg::PumpWaitingMessages();
        if (!::IsWindow(self))
            return;
        // Sleep may wake early: look at the clock again.
        for (DWORD passed; (passed = ::GetTickCount() - last) < kSlideStepMs;)
            ::Sleep(kSlideStepMs - passed);
        last = ::GetTickCount();
        GetWindowRect(&r);
    }
    // OnSize keeps the buffers while these flags are set, so the strip's are dropped by hand once
    // the slide is over.
    m_bSlidePaint = 0;
    m_wndContent.m_bSlidePaint = 0;
    if (m_pPlayer != nullptr) {
        m_pPlayer->m_rcFixed = RECT{0, 0, kStripWidth, kHeight};
        // Laid out again for the narrow strip at the next paint.
        m_pPlayer->DropBuffers();
        m_pPlayer->InvalidateWindow(nullptr);
    }
    GotoLabel("SlideButton:SlideOut");
}

BOOL CFlashHelpFrame::ShowTopic(const char* label)
{
    if (!m_bOut)
        Slide(TRUE);
    if (m_wndContent.GotoLabel(label) != nullptr)
        return TRUE;
    // No report follows: the next topic's must add its entry.
    m_bNavigating = FALSE;
    return FALSE;
}

BOOL CFlashHelpFrame::ShowTopicAndPlay(const char* label)
{
    if (!m_bOut)
        Slide(TRUE);
    if (m_wndContent.GotoLabelAndPlay(label))
        return TRUE;
    m_bNavigating = FALSE;
    return FALSE;
}

// A report that follows ShowEntry only clears the flag, so walking through the history adds
// nothing to it; any other report makes a new current entry.
void CFlashHelpFrame::AddHistory(const char* topic, int kind)
{
    if (!m_bNavigating) {
        m_pCurrent = new CHelpHistoryEntry(m_pCurrent, topic, kind);
        UpdateNavButtons();
    }
    m_bNavigating = FALSE;
}

// The flag goes up before the movie moves, because the movie's report of the topic must find it
// set.
void CFlashHelpFrame::ShowEntry(const CHelpHistoryEntry& entry)
{
    m_bNavigating = TRUE;
    if (entry.Plays())
        ShowTopicAndPlay(entry.m_strTopic.c_str());
    else
        ShowTopic(entry.m_strTopic.c_str());
}

void CFlashHelpFrame::HistoryNext()
{
    if (m_pCurrent == nullptr || m_pCurrent->m_pNext == nullptr)
        return;
    CHelpHistoryEntry* next = m_pCurrent->m_pNext;
    ShowEntry(*next);
    // Moved after the call, whether or not the label was found. If the pane was closed, its slide
    // out has therefore shown the old entry first.
    m_pCurrent = next;
    UpdateNavButtons();
}

void CFlashHelpFrame::HistoryPrev()
{
    if (m_pCurrent == nullptr || m_pCurrent->m_pPrev == nullptr)
        return;
    CHelpHistoryEntry* previous = m_pCurrent->m_pPrev;
    ShowEntry(*previous);
    m_pCurrent = previous;
    UpdateNavButtons();
}

void CFlashHelpFrame::ReshowCurrent()
{
    if (m_pCurrent == nullptr)
        return;
    ShowEntry(*m_pCurrent);
    UpdateNavButtons();
}

void CFlashHelpFrame::UpdateNavButtons()
{
    bool older = m_pCurrent != nullptr && m_pCurrent->m_pPrev != nullptr;
    bool newer = m_pCurrent != nullptr && m_pCurrent->m_pNext != nullptr;
    GotoLabel(older ? "PButton:ENABLED" : "PButton:DISABLED");
    GotoLabel(newer ? "NButton:ENABLED" : "NButton:DISABLED");
}

void CFlashHelpFrame::OnDestroy()
{
    CFlashWnd::OnDestroy();
    if (m_hDragRegion != nullptr) {
        ::DeleteObject(m_hDragRegion);
        m_hDragRegion = nullptr;
    }
}

// The point is in screen coordinates, the region relative to the window: with the window at (450,
// 100), the point (460, 120) is tested as (10, 20). HTCAPTION lets the system drag the window.
LRESULT CFlashHelpFrame::OnNcHitTest(CPoint point)
{
    RECT window{};
    GetWindowRect(&window);
    if (m_hDragRegion != nullptr && ::PtInRegion(m_hDragRegion, point.x - window.left, point.y - window.top))
        return HTCAPTION;
    return HTCLIENT;
}

LRESULT CFlashHelpFrame::OnFSCommand(WPARAM wParam, LPARAM)
{
    std::unique_ptr<char[]> argument = TakeFSCommand(wParam);
    if (!argument)
        return 1;
    std::string text = argument.get();
    // Only the first colon splits the text, so "Goto:clip:label" hands ShowTopic "clip:label". The
    // slide commands have no colon and are compared whole.
    size_t colon = text.find(':');
    if (colon != std::string::npos) {
        std::string prefix = text.substr(0, colon);
        std::string command = text.substr(colon + 1);
        if (prefix == "COM") {
            if (command == "Close")
                ShowWindow(SW_HIDE);
            else if (command == "Minimize")
                ShowWindow(SW_MINIMIZE);
            else if (command == "Next")
                HistoryNext();
            else if (command == "Prev")
                HistoryPrev();
        } else if (prefix == "Goto") {
            ShowTopic(command.c_str());
        }
    }
    if (text == "SlideIn")
        Slide(FALSE);
    else if (text == "SlideOut")
        Slide(TRUE);
    return 1;
}

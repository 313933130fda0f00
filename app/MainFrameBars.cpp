// CMainFrame: creation of its bars and frame size, the action tool bars
// (one of three shows at a time) and the status bar.
#include "app/MainFrame.h"

#include "app/MainFrameRes.h"
#include "framework/CmdUI.h"

#include <array>

namespace
{
// The status bar's one pane: the message strings.
constexpr UINT kIndicators[] = {ID_SEPARATOR};
// The frame keeps this margin from every edge of the desktop.
constexpr int kDesktopMargin = 10;
}

int CMainFrame::OnCreate(LPCREATESTRUCTA cs)
{
    // A return of -1 makes the window's creation fail, here and in the steps below.
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;

    struct ActionBar
    {
        CDragTool* tool;
        UINT resource;
        DWORD tips;
    };
    // The captioned bar comes last on purpose of the loop below, which keeps the last bar's
    // visibility; another order would change what is restored.
    const std::array<ActionBar, 3> bars = {{
        {&m_wndLargeBar, IDR_LARGE_BAR, CBRS_TOOLTIPS | CBRS_FLYBY},
        {&m_wndSmallBar, IDR_SMALL_BAR, CBRS_TOOLTIPS | CBRS_FLYBY},
        {&m_wndCaptionedBar, IDR_CAPTIONED_BAR, 0},
    }};
    BOOL shown = TRUE;
    for (const ActionBar& action : bars) {
        // The three bars share one child ID, so a lookup by ID cannot tell them apart; use the
        // members or m_pActionBar.
        if (!action.tool->Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | action.tips, AFX_IDW_TOOLBAR) ||
            !action.tool->LoadToolBar(action.resource))
            return -1;
        // The index is negative when a bar has no such button. The check mark starts set on the
        // bars that have it.
        const int button = action.tool->CommandToIndex(ID_VIEW_ZIP_LIST);
        if (button >= 0)
            action.tool->SetButtonStyle(button, TBBS_CHECKBOX | TBBS_CHECKED);
        // The bar itself decides whether a restored frame starts without it.
        shown = action.tool->IsVisible();
        // Hidden only after IsVisible has been asked, or the answer would be FALSE for every bar.
        action.tool->ShowWindow(SW_HIDE);
    }
    m_pActionBar = &m_wndCaptionedBar;
    m_bToolBarShown = shown;
    if (shown)
        m_pActionBar->ShowWindow(SW_SHOWNA);

    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 1))
        return -1;
    // The bar itself took its visibility from the window-state record.
    m_bStatusBarShown = (m_wndStatusBar.GetStyle() & WS_VISIBLE) != 0;

    CRect desktop;
    CWnd::GetDesktopWindow()->GetWindowRect(&desktop);
    // A desktop of 1920 by 1080 leaves a frame of 1900 by 1060 with its corner at 10, 10.
    desktop.DeflateRect(kDesktopMargin, kDesktopMargin);
    MoveWindow(&desktop, FALSE);
    CenterWindow();
    return 0;
}

// The flag is stored even when no bar window exists yet. The layout is then worked out again, so
// that the MDI client takes or gives up the bar's space.
void CMainFrame::ShowToolBar(BOOL show)
{
    m_bToolBarShown = show;
    if (m_pActionBar != nullptr && m_pActionBar->m_hWnd != nullptr)
        m_pActionBar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

void CMainFrame::ShowStatusBar(BOOL show)
{
    m_bStatusBarShown = show;
    if (m_wndStatusBar.m_hWnd != nullptr)
        m_wndStatusBar.ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

void CMainFrame::SelectActionBar(UINT command)
{
    // A command other than the large or small bar's selects the captioned one.
    CDragTool* next = command == ID_LARGE_BAR ? &m_wndLargeBar
                      : command == ID_SMALL_BAR ? &m_wndSmallBar
                                                : &m_wndCaptionedBar;
    // The outgoing bar is hidden first, so two bars never show together; choosing the current bar
    // again skips this and avoids a flicker.
    if (m_pActionBar != nullptr && m_pActionBar != next && m_pActionBar->m_hWnd != nullptr)
        m_pActionBar->ShowWindow(SW_HIDE);
    m_pActionBar = next;
    // Choosing a kind also turns the bar on if it was switched off.
    m_bToolBarShown = TRUE;
    if (next->m_hWnd != nullptr)
        next->ShowWindow(SW_SHOWNA);
    RecalcLayout();
}

void CMainFrame::OnToggleStatusBar()
{
    ShowStatusBar(!m_bStatusBarShown);
}

void CMainFrame::OnUpdateStatusBar(CCmdUI* ui)
{
    ui->SetCheck(m_bStatusBarShown ? 1 : 0);
}

void CMainFrame::OnToggleActionBar()
{
    ShowToolBar(!m_bToolBarShown);
}

void CMainFrame::OnUpdateActionBar(CCmdUI* ui)
{
    ui->SetCheck(m_bToolBarShown ? 1 : 0);
}

void CMainFrame::OnActionBarKind(UINT command)
{
    SelectActionBar(command);
}

void CMainFrame::OnUpdateActionBarKind(CCmdUI* ui)
{
    const CDragTool* bar = ui->m_nID == ID_LARGE_BAR ? &m_wndLargeBar
                           : ui->m_nID == ID_SMALL_BAR ? &m_wndSmallBar
                                                       : &m_wndCaptionedBar;
    // The mark follows the current bar, even while that bar is hidden.
    ui->SetCheck(m_pActionBar == bar ? 1 : 0);
}

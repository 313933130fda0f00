/*
 * Runs a long operation inside a modal dialog and keeps the window alive meanwhile. A posted
 * WM_RUNOPERATION reaches RunOperation, which derived dialogs override; that operation updates the
 * amounts and calls PumpWaitingMessages, which lets button clicks and timer ticks through. Each
 * tick turns the amounts and the elapsed seconds into an estimate, which may show the hidden
 * window and rewrite the time left.
 */
#include "operations/ProgressBaseDlg.h"

#include "engine/compressor/CompressorIo.h"
#include "engine/job/ResultCode.h"
#include "operations/TimeLeft.h"

#include <string>

namespace
{
// One estimate runs at a time: the dialog whose tick it is, and a guard
// against a tick that arrives while the previous one is still handled.
CProgressBaseDlg* g_pEstimateDialog = nullptr;
bool g_bInTick = false;
constexpr UINT_PTR kEstimateTimer = 1;
}

IMPLEMENT_DYNAMIC(CProgressBaseDlg, CAppDialog)

BEGIN_MESSAGE_MAP(CProgressBaseDlg, CAppDialog)
    ON_MESSAGE(WM_RUNOPERATION, OnRunOperation)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_BN_CLICKED(IDC_PROGRESS_HELP, OnHelpButton)
END_MESSAGE_MAP()

CProgressBaseDlg::CProgressBaseDlg(UINT templateId, CWnd* parent) : CAppDialog(templateId, parent)
{
    g_bSkipActivation = 1;
}

CProgressBaseDlg::~CProgressBaseDlg()
{
    // The controls belong to the dialog's template, so the wrappers let go of them before they are
    // destroyed as members.
    DetachControls();
    EnableTimeEstimate(false);
    // EnableTimeEstimate(false) leaves this pointer set; a late tick would otherwise reach a
    // destroyed dialog. Another dialog may have taken the estimate over, and then its pointer
    // stays.
    if (g_pEstimateDialog == this)
        g_pEstimateDialog = nullptr;
}

void CProgressBaseDlg::AttachControls()
{
    RegisterControlClasses();
    // Either item may be absent from a template. Its wrapper then keeps a null m_hWnd, which the
    // other methods test before use.
    if (HWND animation = ::GetDlgItem(m_hWnd, IDC_PROGRESS_ANIMATION))
        m_animation.Attach(animation);
    if (HWND bar = ::GetDlgItem(m_hWnd, IDC_PROGRESS_BAR))
        m_progress.Attach(bar);
}

void CProgressBaseDlg::DetachControls()
{
    if (m_animation.m_hWnd != nullptr)
        m_animation.Detach();
    if (m_progress.m_hWnd != nullptr)
        m_progress.Detach();
}

BOOL CProgressBaseDlg::OnInitDialog()
{
    CAppDialog::OnInitDialog();
    // ResultCode and the abort flag outlive the dialog, so what an earlier run left there is
    // cleared before the operation starts.
    ResultCode = kResultOk;
    g_CompressorIo.m_abort = false;
    AttachControls();
    if (m_animation.m_hWnd != nullptr)
        m_animation.Open(IDR_AVI_EXTRACT);
    return TRUE;
}

void CProgressBaseDlg::ReportInvalidCall()
{
    CPromptSeam::MessageBox(m_hWnd, "Invalid Base class call", "Notice", MB_OK);
}

LRESULT CProgressBaseDlg::RunOperation(WPARAM, LPARAM)
{
    ReportInvalidCall();
    EndDialog(1);
    return 0;
}

void CProgressBaseDlg::OnCancel()
{
    // The click arrives through PumpWaitingMessages, with the operation still on the stack, so the
    // dialog must not end here.
    if (m_bRunning) {
        ResultCode = kResultCancelled;
        return;
    }
    CAppDialog::OnCancel();
}

void CProgressBaseDlg::OnOK()
{
    if (m_bRunning)
        return;
    ReportInvalidCall();
    CAppDialog::OnOK();
}

void CProgressBaseDlg::FocusItem(int id)
{
    // WM_NEXTDLGCTL, unlike a bare SetFocus, also keeps the default button's state right.
    if (HWND item = ::GetDlgItem(m_hWnd, id))
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item), TRUE);
}

void CProgressBaseDlg::SetItemText(int id, const char* text)
{
    ::SetDlgItemTextA(m_hWnd, id, text);
    UpdateItem(id);
}

void CProgressBaseDlg::UpdateItem(int id)
{
    if (HWND item = ::GetDlgItem(m_hWnd, id)) {
        ::InvalidateRect(item, nullptr, TRUE);
        ::UpdateWindow(item);
    }
}

void CProgressBaseDlg::ShowProgress()
{
    if (m_progress.m_hWnd != nullptr)
        m_progress.SetPos(ProgressPercent(m_nAmountDone, m_nTotalAmount));
}

void CProgressBaseDlg::EnableTimeEstimate(bool on)
{
    if (!on) {
        // Without a window there is no timer left to stop; only the field is reset.
        if (m_nTimerId != 0 && m_hWnd != nullptr)
            KillTimer(kEstimateTimer);
        m_nTimerId = 0;
        return;
    }
    m_nShownSecondsLeft = kNothingShown;
    m_nAmountDone = 0;
    m_nElapsedSeconds = 0;
    g_pEstimateDialog = this;
    // Switching on again restarts the counters but keeps the running timer. Before the window
    // exists no timer is started.
    if (m_nTimerId == 0 && m_hWnd != nullptr) {
        m_nTimerId = 1;
        SetTimer(kEstimateTimer, 1000, TickProc);
    }
}

void CALLBACK CProgressBaseDlg::TickProc(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_pEstimateDialog != nullptr)
        g_pEstimateDialog->Tick();
}

void CProgressBaseDlg::Tick()
{
    // Counted before the guard, so a nested tick still adds its second.
    ++m_nElapsedSeconds;
    if (g_bInTick)
        return;
    g_bInTick = true;
    float estimate = 0;
    if (EstimateTotalSeconds(m_nTotalAmount, m_nAmountDone, m_nElapsedSeconds, estimate)) {
        // Compares the estimate for the whole job, not the time left: with the default threshold
        // of 1, an estimate of 1.0 stays hidden and 1.5 shows the window.
        if (!IsWindowVisible() && m_bShowWhenSlow && static_cast<float>(m_nShowThreshold) < estimate)
            ShowWindow(SW_SHOW);
        m_nEstimatedSecondsLeft = SecondsLeft(estimate, m_nElapsedSeconds);
        UpdateTimeLeft();
    }
    g_bInTick = false;
}

void CProgressBaseDlg::UpdateTimeLeft()
{
    if (!ShouldRewriteTimeLeft(m_nEstimatedSecondsLeft, m_nShownSecondsLeft))
        return;
    SetItemText(IDC_PROGRESS_TIME_LEFT, FormatTimeLeft(m_nEstimatedSecondsLeft).c_str());
    m_nShownSecondsLeft = m_nEstimatedSecondsLeft;
}

bool CProgressBaseDlg::PumpWaitingMessages()
{
    MSG msg;
    CWinThread* thread = AfxGetThread();
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PM_REMOVE has taken WM_QUIT out of the queue, so it is posted again; otherwise the outer
        // modal loop would never see it.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        // The framework gets the message first, for keys such as Tab and Escape; what it handles
        // must not be dispatched again.
        if (thread == nullptr || !thread->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    return true;
}

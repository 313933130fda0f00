/*
 * Runs a search inside a modal dialog. OnInitDialog prepares the frames and posts a message, whose
 * handler calls RunScan; that starts the timer, runs the search and ends the dialog. The search
 * and the dialog share g_nOperation, through which the user's wish to stop is passed. The timer
 * draws and steps the frames, and g_pAnimating lets just one dialog do so at a time.
 */
#include "operations/guides/ScanProgressDlg.h"

#include "app/controls/SysColorBitmap.h"
#include "engine/job/Operation.h"

IMPLEMENT_DYNAMIC(CScanProgressDlg, CAppDialog)

BEGIN_MESSAGE_MAP(CScanProgressDlg, CAppDialog)
    ON_MESSAGE(WM_USER, OnRunScan)
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR kAnimationTimer = 7;
constexpr UINT kFrameMs = 250;
constexpr int kFrameSize = 32;
constexpr int kFrames = 5;

// One "Scanning...." dialog animates at a time.
CScanProgressDlg* g_pAnimating = nullptr;

HBITMAP LoadStrip(UINT id)
{
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_BITMAP));
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        return nullptr;
    return MakeSysColorBitmap(bytes, SizeofResource(module, found), false, CurrentSysColors());
}

} // namespace

CScanProgressDlg::CScanProgressDlg(CWnd* parent) : CAppDialog(IDD_SCAN_PROGRESS, parent)
{
    g_bSkipActivation = 1;
}

CScanProgressDlg::~CScanProgressDlg()
{
    // Without this a later dialog would call EnableTimer on a destroyed object.
    if (g_pAnimating == this)
        g_pAnimating = nullptr;
    if (m_hBitmap != nullptr)
        DeleteObject(m_hBitmap);
    if (m_hMemDC != nullptr)
        DeleteDC(m_hMemDC);
}

// Turns round without showing an end frame twice: 4 going forward becomes 5 and is set to 3
// backward, and 0 going backward becomes -1 and is set to 1 forward.
void CScanProgressDlg::StepFrame(int& frame, int& direction)
{
    frame += direction == 0 ? 1 : -1;
    if (frame < 0) {
        frame = 1;
        direction = 0;
    } else if (frame >= kFrames) {
        frame = kFrames - 2;
        direction = 1;
    }
}

BOOL CScanProgressDlg::OnInitDialog()
{
    m_nFrame = 0;
    m_nDirection = 0;
    HDC dc = ::GetDC(m_hWnd);
    m_hMemDC = CreateCompatibleDC(dc);
    ::ReleaseDC(m_hWnd, dc);
    // m_nBitmapId is read here, so the caller must set it before the dialog runs.
    m_hBitmap = LoadStrip(m_nBitmapId);
    CAppDialog::OnInitDialog();
    CenterWindow();
    // Posted, not called, so that initialisation can finish before the search takes over the
    // thread.
    PostMessage(WM_USER, 0, 0);
    return TRUE;
}

LRESULT CScanProgressDlg::OnRunScan(WPARAM, LPARAM)
{
    RunScan();
    return 0;
}

void CScanProgressDlg::RunScan()
{
    EnableTimer(TRUE);
    // Set before the search starts; setting it later could overwrite a stop request. The search
    // runs on the dialog's thread, so timer ticks and Cancel get through only when it lets
    // messages be dispatched.
    g_nOperation = operationSearch;
    if (m_scan)
        m_scan(m_nFolder);
    g_nOperation = operationNone;
    EnableTimer(FALSE);
    // The result is 0 for a finished and a stopped search alike.
    EndDialog(0);
}

void CScanProgressDlg::EnableTimer(BOOL on)
{
    if (m_hWnd == nullptr)
        return;
    // Stopping first gives up this dialog's own claim, so the later test of g_pAnimating can only
    // find another dialog.
    KillTimer(kAnimationTimer);
    if (g_pAnimating == this)
        g_pAnimating = nullptr;
    if (!on)
        return;
    if (g_pAnimating != nullptr)
        g_pAnimating->EnableTimer(FALSE);
    if (SetTimer(kAnimationTimer, kFrameMs) != 0) {
        g_pAnimating = this;
        // Shows a frame at once instead of after the first 250 ms.
        DrawFrame();
    }
}

void CScanProgressDlg::DrawFrame()
{
    CWnd* frame = GetDlgItem(IDC_SCAN_ANIMATION);
    if (frame == nullptr || m_hMemDC == nullptr || m_hBitmap == nullptr)
        return;
    HDC dc = ::GetDC(frame->m_hWnd);
    HGDIOBJ old = SelectObject(m_hMemDC, m_hBitmap);
    // The frames lie side by side in the strip: frame 3 starts at x = 96.
    BitBlt(dc, 0, 0, kFrameSize, kFrameSize, m_hMemDC, m_nFrame * kFrameSize, 0, SRCCOPY);
    SelectObject(m_hMemDC, old);
    ::ReleaseDC(frame->m_hWnd, dc);
}

void CScanProgressDlg::OnTimer(UINT_PTR id)
{
    if (id != kAnimationTimer) {
        CAppDialog::OnTimer(id);
        return;
    }
    DrawFrame();
    StepFrame(m_nFrame, m_nDirection);
}

void CScanProgressDlg::OnCancel()
{
    // The base class isn't called, as it would end the dialog while RunScan is still working in
    // it.
    g_nOperation = operationStop;
}

void CScanProgressDlg::OnLButtonDown(UINT, CPoint)
{
    g_nOperation = operationStop;
}

void CScanProgressDlg::OnDestroy()
{
    // Must come while the window handle is still valid, since EnableTimer does nothing without
    // one.
    EnableTimer(FALSE);
    CAppDialog::OnDestroy();
    if (m_hBitmap != nullptr)
        DeleteObject(m_hBitmap);
    // Cleared so that the destructor doesn't delete the handle a second time.
    m_hBitmap = nullptr;
    if (m_hMemDC != nullptr)
        DeleteDC(m_hMemDC);
    m_hMemDC = nullptr;
}

/*
 * Shows a modal progress dialog and runs one installed operation inside it. Initialisation sets
 * the look for the mode and posts a message to itself; the operation then runs within the handling
 * of that message, and the dialog ends itself afterwards. The operation is shared by all instances
 * and must be installed before a dialog is run.
 */
#include "operations/ArchiveProgressDlg.h"

#include <mutex>

namespace
{
// Guards g_operation only while it is swapped or copied, not while it runs.
std::mutex g_mutex;
CArchiveProgressDlg::ArchiveOperation g_operation;

struct ModeLook
{
    UINT animation;
    const char* caption;
};
// By mode: the clip and the caption.
const ModeLook kModes[] = {
    {IDR_AVI_EXTRACT, "Extracting"},
    {IDR_AVI_ADD, "Adding"},
    {IDR_AVI_DELETE, "Deleting"},
    {IDR_AVI_EXTRACT, "Restoring"},
};
}

IMPLEMENT_DYNAMIC(CArchiveProgressDlg, CProgressBaseDlg)

BEGIN_MESSAGE_MAP(CArchiveProgressDlg, CProgressBaseDlg)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CArchiveProgressDlg::ArchiveOperation CArchiveProgressDlg::SetArchiveOperation(ArchiveOperation operation)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // The swap hands back the former operation, so a caller can put it back later.
    std::swap(g_operation, operation);
    return operation;
}

CArchiveProgressDlg::CArchiveProgressDlg(CWnd* parent) : CProgressBaseDlg(IDD_ARCHIVE_PROGRESS, parent)
{
}

BOOL CArchiveProgressDlg::OnInitDialog()
{
    // The framework's step only: ResultCode stays as the creator left it
    // (the runners clear it when they start).
    CDialog::OnInitDialog();
    AttachControls();
    // kModes is indexed by the Mode values, so both must keep the same order. A mode outside the
    // table leaves clip and caption alone.
    if (m_nMode >= 0 && m_nMode < static_cast<int>(std::size(kModes))) {
        if (m_animation.m_hWnd != nullptr)
            m_animation.Open(kModes[m_nMode].animation);
        SetWindowText(kModes[m_nMode].caption);
    }
    // Posted, not sent, so that initialisation finishes before the operation starts.
    PostMessage(WM_RUNOPERATION, 0, 0);
    RECT origin = {0, 0, 0, 0};
    if (HWND owner = ::GetWindow(m_hWnd, GW_OWNER))
        ::GetWindowRect(owner, &origin);
    // With the owner's corner at (200, 150) the dialog goes to (300, 350); without an owner it
    // goes to (100, 200).
    SetWindowPos(nullptr, origin.left + 100, origin.top + 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

LRESULT CArchiveProgressDlg::RunOperation(WPARAM wParam, LPARAM lParam)
{
    return RunArchiveOperation(wParam, lParam);
}

LRESULT CArchiveProgressDlg::RunArchiveOperation(WPARAM, LPARAM)
{
    ArchiveOperation operation;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The copy lets the call happen outside the lock. An operation that calls
        // SetArchiveOperation would otherwise lock a mutex its own thread already holds.
        operation = g_operation;
    }
    if (!operation) {
        ReportInvalidCall();
        EndDialog(1);
        return 0;
    }
    m_bRunning = 1;
    operation(*this, m_nMode);
    m_bRunning = 0;
    EnableTimeEstimate(false);
    // Ends with 1, which creators can tell from the -1 of a dialog that could not be made.
    EndDialog(1);
    return 0;
}

void CArchiveProgressDlg::OnShowWindow(BOOL show, UINT status)
{
    CProgressBaseDlg::OnShowWindow(show, status);
    if (show && m_pWindowToHide != nullptr && m_pWindowToHide->m_hWnd != nullptr)
        m_pWindowToHide->ShowWindow(SW_HIDE);
}

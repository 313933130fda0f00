/*
 * Runs the extraction on the dialog's own thread, started by a posted message once the dialog is
 * set up. OnInitDialog resets the shared result and abort flag, RunOperation hands the dialog to
 * the runner, and its answer decides whether the dialog closes. Cancel during the run goes through
 * the shared ResultCode instead of closing the window.
 */
#include "operations/guides/UnZipProgressDlg.h"

#include "engine/compressor/CompressorIo.h"
#include "engine/job/Operation.h"
#include "engine/job/ResultCode.h"
#include "operations/UnZipRunner.h"
#include "operations/guides/GuideStepRes.h"
#include "platform/unzip/dunzip.h"

IMPLEMENT_DYNAMIC(CUnZipProgressDlg, CProgressBaseDlg)

BEGIN_MESSAGE_MAP(CUnZipProgressDlg, CProgressBaseDlg)
    ON_BN_CLICKED(IDC_STEP_CANCEL, OnCancelButton)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CUnZipProgressDlg::CUnZipProgressDlg(UINT templateId, CWnd* parent) : CProgressBaseDlg(templateId, parent) {}

BOOL CUnZipProgressDlg::OnInitDialog()
{
    CProgressBaseDlg::OnInitDialog();
    ResultCode = kResultOk;
    g_CompressorIo.m_abort = false;
    m_picture.Attach(IDC_STEP_PICTURE, this);
    if (m_pPreviousStep != nullptr && ::IsWindow(m_pPreviousStep->m_hWnd))
        CenterWindow(m_pPreviousStep);
    else
        CenterWindow();
    // Posted, not sent, so that OnInitDialog can return before the long extraction begins.
    PostMessage(WM_RUNOPERATION, 0, 0);
    return TRUE;
}

void CUnZipProgressDlg::OnShowWindow(BOOL show, UINT status)
{
    CProgressBaseDlg::OnShowWindow(show, status);
    // The previous step is hidden only when this dialog really shows; until then the step stays on
    // view.
    if (show && m_pPreviousStep != nullptr && ::IsWindow(m_pPreviousStep->m_hWnd))
        m_pPreviousStep->ShowWindow(SW_HIDE);
}

void CUnZipProgressDlg::OnCancel()
{
    if (g_nOperation == operationExtract || g_nOperation == operationTest) {
        // The runner still holds a pointer to this dialog, so the request is only recorded;
        // RunOperation ends the dialog after ExtractSelected has returned.
        ResultCode = kResultCancelled;
        return;
    }
    EndDialog(IDC_STEP_CANCEL);
}

void CUnZipProgressDlg::OnCancelButton()
{
    OnCancel();
}

LRESULT CUnZipProgressDlg::RunOperation(WPARAM, LPARAM)
{
    m_bRunning = 1;
    CUnZipRunner runner;
    m_nResult = runner.ExtractSelected(this);
    m_bRunning = 0;
    EnableTimeEstimate(false);
    if (m_nResult == UNZIP_OK || m_nResult == UNZIP_UP_TO_DATE || m_nResult == UNZIP_CANCELLED) {
        EndDialog(IDC_STEP_CANCEL);
        return 0;
    }
    // The runner has put its error into the status line; a dialog that the
    // estimate kept hidden must show it now, or it could not be closed.
    if (!IsWindowVisible())
        ShowWindow(SW_SHOW);
    return 0;
}

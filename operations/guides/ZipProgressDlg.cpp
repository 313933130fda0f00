/*
 * Runs one zip job inside a modal progress dialog. OnInitDialog clears the result and the
 * compressor's flags, sets up the controls and posts the message that starts the run; RunOperation
 * then hands the dialog to CZipRunner, reports a failure, stores the code and ends the dialog.
 * While the run is on, cancelling or closing only writes kResultCancelled to ResultCode, and the
 * dialog stays up until the runner returns.
 */
#include "operations/guides/ZipProgressDlg.h"

#include "engine/compressor/CompressorIo.h"
#include "engine/job/Operation.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "framework/PromptSeam.h"
#include "operations/ArchiveProgressDlgRes.h"
#include "operations/ZipRunner.h"

IMPLEMENT_DYNAMIC(CZipProgressDlg, CProgressBaseDlg)

BEGIN_MESSAGE_MAP(CZipProgressDlg, CProgressBaseDlg)
    ON_BN_CLICKED(IDC_STEP_CANCEL, OnStepCancel)
    ON_WM_CLOSE()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CZipProgressDlg::CZipProgressDlg(CWnd* parent) : CProgressBaseDlg(IDD_ZIP_PROGRESS, parent)
{
}

CString CZipProgressDlg::Caption()
{
    const CZipObject& z = g_ZipObject;
    static const char* const kKeenpack[] = {"Keenpack Update -  ", "Keenpack Refresh -  ", "Keenpack Rebuild -  "};
    CString caption = "Zip Progress -  ";
    // The range test guards the table index: jobUpdate gives 0, the Update label. With Keenpack
    // off, or a kind outside the range, the plain caption stays.
    if (!z.m_keenpackOff && z.m_jobKind >= CZipObject::jobUpdate && z.m_jobKind <= CZipObject::jobCreate)
        caption = kKeenpack[z.m_jobKind - CZipObject::jobUpdate];
    caption += z.m_archiveFileName;
    return caption;
}

BOOL CZipProgressDlg::OnInitDialog()
{
    // Not the base's: this dialog plays the adding clip.
    CDialog::OnInitDialog();
    ResultCode = kResultOk;
    g_CompressorIo.m_abort = false;
    g_CompressorIo.m_skipWrites = false;
    SetWindowText(Caption());
    if (::GetDlgItem(m_hWnd, IDC_STEP_PICTURE) != nullptr)
        m_picture.Attach(IDC_STEP_PICTURE, this);
    AttachControls();
    if (m_animation.m_hWnd != nullptr)
        m_animation.Open(IDR_AVI_ADD);
    if (m_pPreviousStep != nullptr && ::IsWindow(m_pPreviousStep->m_hWnd))
        CenterWindow(m_pPreviousStep);
    else
        CenterWindow();
    // Posted, not called, so that OnInitDialog can finish before the run begins.
    PostMessage(WM_RUNOPERATION, 0, 0);
    return TRUE;
}

LRESULT CZipProgressDlg::RunOperation(WPARAM, LPARAM)
{
    // m_bRunning brackets the run: OnCancel and OnClose read it, so that the dialog does not end
    // while the runner is using it.
    m_bRunning = 1;
    CZipRunner runner;
    const int code = runner.RunZip(this);
    m_bRunning = 0;
    EnableTimeEstimate(false);
    // Every failure is told, the lack of memory (100) too; a cancel is not.
    if (code >= kResultNoMemory) {
        CWinApp* app = AfxGetApp();
        CPromptSeam::MessageBox(m_hWnd, ResultCodeText(code), app != nullptr ? app->m_pszAppName : nullptr,
                                MB_OK | MB_ICONWARNING);
    }
    // The returned code has the last word: it replaces whatever OnCancel or OnClose wrote during
    // the run.
    ResultCode = code;
    EndDialog(STEP_CANCELLED);
    return 0;
}

void CZipProgressDlg::OnCancel()
{
    if (m_bRunning || g_nOperation == operationZip || g_nOperation == operationTest) {
        ResultCode = kResultCancelled;
        return;
    }
    EndDialog(STEP_CANCELLED);
}

void CZipProgressDlg::OnStepCancel()
{
    OnCancel();
}

void CZipProgressDlg::OnClose()
{
    if (m_bRunning || g_nOperation == operationZip || g_nOperation == operationTest) {
        ResultCode = kResultCancelled;
        return;
    }
    CProgressBaseDlg::OnClose();
}

void CZipProgressDlg::OnShowWindow(BOOL show, UINT status)
{
    CProgressBaseDlg::OnShowWindow(show, status);
    if (show && m_pPreviousStep != nullptr && ::IsWindow(m_pPreviousStep->m_hWnd))
        m_pPreviousStep->ShowWindow(SW_HIDE);
}

/*
 * Runs an extraction and then the start of the scanner inside one modal dialog. OnInitDialog posts
 * WM_RUNOPERATION, and RunOperation does the work from there: it extracts, starts the scanner in
 * the extract folder, and shows the text that fits the outcome. The Cancel button stays usable
 * meanwhile; OnCancel reads g_nOperation to tell a running extraction from the time after it, and
 * m_bEnded tells RunOperation that the dialog has already been ended.
 */
#include "operations/guides/VirusScanProgressDlg.h"

#include "engine/job/Operation.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "framework/Win32Error.h"
#include "operations/UnZipRunner.h"
#include "operations/guides/ScannerServices.h"
#include "operations/guides/ScannerSettings.h"
#include "platform/unzip/dunzip.h"

#include <string>

IMPLEMENT_DYNAMIC(CVirusScanProgressDlg, CProgressBaseDlg)

BEGIN_MESSAGE_MAP(CVirusScanProgressDlg, CProgressBaseDlg)
    ON_BN_CLICKED(IDC_VIRUS_CANCEL, OnCancelButton)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

namespace {

// The items of the extraction, hidden once it is over.
const int kProgressItems[] = {IDC_PROGRESS_STATUS1, IDC_PROGRESS_STATUS2, IDC_PROGRESS_TIME_LEFT,
                              IDC_PROGRESS_BAR, IDC_PROGRESS_ANIMATION};

// Lets the thread's messages through for a while.
void PumpFor(DWORD milliseconds)
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        if (!CProgressBaseDlg::PumpWaitingMessages())
            return;
        Sleep(20);
    }
}

} // namespace

CVirusScanProgressDlg::CVirusScanProgressDlg(CWnd* parent) : CProgressBaseDlg(IDD_VIRUS_SCAN_PROGRESS, parent)
{
}

CVirusScanProgressDlg::~CVirusScanProgressDlg()
{
    // Closes the handle unless TakeScannerProcess has handed it over.
    if (m_hScanner != nullptr)
        CloseHandle(m_hScanner);
}

HANDLE CVirusScanProgressDlg::TakeScannerProcess()
{
    HANDLE process = m_hScanner;
    // Clearing the member passes ownership to the caller; otherwise the destructor would close the
    // same handle again.
    m_hScanner = nullptr;
    return process;
}

BOOL CVirusScanProgressDlg::OnInitDialog()
{
    CProgressBaseDlg::OnInitDialog();
    ResultCode = kResultOk;
    if (m_pPreviousStep != nullptr && m_pPreviousStep->m_hWnd != nullptr)
        CenterWindow(m_pPreviousStep);
    else
        CenterWindow();
    // Posted rather than called, so initialization returns before the long extraction begins.
    PostMessage(WM_RUNOPERATION, 0, 0);
    return TRUE;
}

void CVirusScanProgressDlg::OnShowWindow(BOOL show, UINT status)
{
    CProgressBaseDlg::OnShowWindow(show, status);
    if (show && m_pPreviousStep != nullptr && m_pPreviousStep->m_hWnd != nullptr)
        m_pPreviousStep->ShowWindow(SW_HIDE);
}

// While the members are extracted Cancel asks the runner to stop; after
// that it is "Done" and ends the dialog.
void CVirusScanProgressDlg::OnCancel()
{
    // The dialog is not ended here: RunOperation does that once ExtractSelected returns
    // UNZIP_CANCELLED.
    if (g_nOperation == operationExtract || g_nOperation == operationTest) {
        ResultCode = kResultCancelled;
        return;
    }
    m_bEnded = true;
    EndDialog(IDC_VIRUS_CANCEL);
}

void CVirusScanProgressDlg::OnCancelButton()
{
    OnCancel();
}

void CVirusScanProgressDlg::ShowOutcome(int textId, const char* text)
{
    // With a null text the item keeps the wording it already has.
    if (text != nullptr)
        SetDlgItemText(textId, text);
    if (CWnd* item = GetDlgItem(textId))
        item->ShowWindow(SW_SHOW);
}

LRESULT CVirusScanProgressDlg::RunOperation(WPARAM, LPARAM)
{
    m_bRunning = 1;
    CUnZipRunner runner;
    const int extracted = runner.ExtractSelected(this);
    m_bRunning = 0;
    EnableTimeEstimate(false);
    // Cancelled: the scan is over, as an UnZip Progress would be.
    if (extracted == UNZIP_CANCELLED) {
        m_bEnded = true;
        EndDialog(IDC_VIRUS_CANCEL);
        return 0;
    }
    for (int id : kProgressItems)
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(SW_HIDE);

    // "No files" and "up to date" are not treated as errors; they go on to the m_archiveWritten
    // test, which decides whether there is anything to scan.
    if (extracted != 0 && extracted != UNZIP_NO_FILES && extracted != UNZIP_UP_TO_DATE) {
        const std::string why = "The files could not be extracted for the scan:\n\n" + runner.m_strEndText.str();
        ShowOutcome(IDC_VIRUS_ERROR_TEXT, why.c_str());
    } else if (!g_ZipObject.m_archiveWritten) {
        ShowOutcome(IDC_VIRUS_NOTHING_TEXT);
    } else if (!ScannerServices::RunVirusScanner(g_ZipObject.m_extractFolder, &m_hScanner)) {
        // Read before the strings are built, since later calls could overwrite the thread's last
        // error.
        const DWORD error = GetLastError();
        const std::string why = std::string("The virus scanner could not be started:\n\n") +
                                g_ScannerSettings.m_szCommand + "\n" + Win32ErrorText(error);
        ShowOutcome(IDC_VIRUS_ERROR_TEXT, why.c_str());
    } else {
        // Messages are pumped during the wait, so the button still works. By now m_hScanner is
        // set, so the process can be taken even if the dialog is ended here.
        PumpFor(m_nSettleMs);
        ShowOutcome(IDC_VIRUS_DONE_TEXT);
    }
    SetDlgItemText(IDC_VIRUS_CANCEL, "Done");
    // Without the m_bEnded test, a dialog ended during the wait would be shown again.
    if (!m_bEnded && !IsWindowVisible())
        ShowWindow(SW_SHOW);
    return 0;
}

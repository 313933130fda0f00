/*
 * Copies the picked archive into the shared job record, has the scanner settings scan it, and lets
 * the returned end code decide whether the dialog closes.
 */
#include "operations/guides/VirusScanPickDlg.h"

#include "engine/job/ZipObject.h"
#include "operations/guides/ScannerSettings.h"
#include "operations/guides/UnZipGuideRes.h"

IMPLEMENT_DYNAMIC(CVirusScanPickDlg, CUnZipStep1Dlg)

CVirusScanPickDlg::CVirusScanPickDlg(CWnd* parent) : CUnZipStep1Dlg(IDD_VIRUS_PICK, parent)
{
    m_bHideBackWithoutPrevious = TRUE;
}

void CVirusScanPickDlg::RunNextStep()
{
    g_ZipObject.m_targetPath = m_strFullPath;
    g_ZipObject.m_archiveFileName = m_strName;
    if (g_ZipObject.m_targetPath.IsEmpty())
        return;
    // A local copy, so the path handed on stays the same even if the global job record is
    // rewritten during the scan.
    const CString archive = g_ZipObject.m_targetPath;
    INT_PTR code = 0;
    // The reader has already said why an archive cannot be opened.
    if (!g_ScannerSettings.ScanArchive(this, archive, &code, "*.*")) {
        FocusList();
        return;
    }
    // Any other code leaves this dialog open and brings it back on screen.
    if (code == STEP_DONE || code == STEP_CANCELLED)
        EndDialog(static_cast<int>(code));
    else
        ShowWindow(SW_SHOWNORMAL);
}

/*
 * Turns the checked radio button into a mask list and runs the configured scanner on the job's
 * target archive. A null mask list stands for the members selected in the source view, so that
 * choice is enabled only when such a view has a selection.
 */
#include "operations/guides/VirusScanDlg.h"

#include "engine/job/ZipObject.h"
#include "operations/guides/ScannerSettings.h"
#include "views/CommonView.h"

IMPLEMENT_DYNAMIC(CVirusScanDlg, CAppDialog)

BEGIN_MESSAGE_MAP(CVirusScanDlg, CAppDialog)
    ON_BN_CLICKED(IDC_VIRUS_START, OnStart)
    ON_BN_CLICKED(IDC_VIRUS_CANCEL, OnCancelButton)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CVirusScanDlg::CVirusScanDlg(CWnd* parent) : CAppDialog(IDD_VIRUS_SCAN, parent)
{
    g_bSkipActivation = 1;
}

const char* CVirusScanDlg::MasksFor(BOOL selected, BOOL executables)
{
    // Program files are tested first and win if both flags are set. With neither set the answer is
    // "*.*", which is how the choice of all members arrives here.
    if (executables)
        return "*.EXE,*.COM,*.DLL";
    return selected ? nullptr : "*.*";
}

BOOL CVirusScanDlg::OnInitDialog()
{
    CAppDialog::OnInitDialog();
    CheckRadioButton(IDC_VIRUS_SCAN_ALL, IDC_VIRUS_SCAN_EXECUTABLES, IDC_VIRUS_SCAN_ALL);
    // The cast gives null for no view or one of another type, and the choice is then disabled.
    auto* view = dynamic_cast<CCommonView*>(g_ZipObject.m_pSourceView);
    if (CWnd* selected = GetDlgItem(IDC_VIRUS_SCAN_SELECTED))
        selected->EnableWindow(view != nullptr && view->GetSelectedCount() > 0);
    CenterWindow();
    return TRUE;
}

void CVirusScanDlg::OnStart()
{
    const char* masks = MasksFor(IsDlgButtonChecked(IDC_VIRUS_SCAN_SELECTED) == BST_CHECKED,
                                 IsDlgButtonChecked(IDC_VIRUS_SCAN_EXECUTABLES) == BST_CHECKED);
    INT_PTR code = 0;
    const CString archive = g_ZipObject.m_targetPath;
    g_ScannerSettings.ScanArchive(this, archive, &code, masks);
    // Start and Cancel end with the same code, so a caller cannot tell them apart by it.
    EndDialog(IDC_VIRUS_CANCEL);
}

void CVirusScanDlg::OnCancelButton()
{
    EndDialog(IDC_VIRUS_CANCEL);
}

void CVirusScanDlg::OnShowWindow(BOOL show, UINT status)
{
    CAppDialog::OnShowWindow(show, status);
    // The previous step's window may already be gone, so its handle is tested before it is hidden.
    if (show && m_pPreviousStep != nullptr && ::IsWindow(m_pPreviousStep->m_hWnd))
        m_pPreviousStep->ShowWindow(SW_HIDE);
}

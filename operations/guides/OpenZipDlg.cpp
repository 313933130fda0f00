/*
 * Runs the browse dialog as a modal picker. Each finished listing clears the typed text, the step
 * that would lead on ends the dialog with IDOK, and RunOpenZipDialog copies the path out only
 * after that result, so a cancelled run leaves the caller's string alone.
 */
#include "operations/guides/OpenZipDlg.h"

IMPLEMENT_DYNAMIC(COpenZipDlg, CBrowseDlg)

COpenZipDlg::COpenZipDlg(CWnd* parent) : CBrowseDlg(IDD_OPEN_ZIP, parent)
{
    m_strEditText.Empty();
    m_nTyped = 0;
    m_strStartFolder = "My Computer\\Vaz Evedudavi";
    m_pszHelpTopic = "Zip Open";
}

void COpenZipDlg::DoDataExchange(CDataExchange* exchange)
{
    CBrowseDlg::DoDataExchange(exchange);
    if (HasItem(IDC_BROWSE_ADD_LIST))
        DDX_Check(exchange, IDC_BROWSE_ADD_LIST, m_nAddFolder);
}

BOOL COpenZipDlg::OnInitDialog()
{
    CBrowseDlg::OnInitDialog();
    if (CWnd* list = GetDlgItem(IDC_BROWSE_LIST))
        GotoDlgCtrl(list);
    // FALSE keeps the focus given to the list above; TRUE would let Windows set it to the default
    // control.
    return FALSE;
}

void COpenZipDlg::OnListFilled()
{
    m_strEditText.Empty();
    m_nTyped = 0;
    DataToControls();
    UpdateNext(0);
}

void COpenZipDlg::RunNextStep()
{
    EndDialog(IDOK);
}

BOOL RunOpenZipDialog(CWnd* owner, std::string& path)
{
    COpenZipDlg dialog(owner);
    dialog.m_pOwnerWnd = owner;
    if (dialog.DoModalEx() != IDOK)
        return FALSE;
    path = dialog.m_strFullPath.GetString();
    return TRUE;
}

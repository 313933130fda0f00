/*
 * Runs a password prompt with a masked and a plain edit, one visible at a time, as m_nHide
 * selects. DoDataExchange moves the text between the chosen edit and the shared g_ZipObject, so
 * the flag must match the visible edit whenever data is exchanged.
 */
#include "operations/PasswordDlg.h"

#include "app/base/AppServices.h"
#include "engine/job/ZipObject.h"

BEGIN_MESSAGE_MAP(CPasswordDlg, CAppDialog)
    ON_BN_CLICKED(IDC_PASSWORD_HIDE, OnHide)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

CPasswordDlg::CPasswordDlg(UINT templateId, CWnd* parent) : CAppDialog(templateId, parent)
{
    g_bSkipActivation = 1;
}

void CPasswordDlg::DoDataExchange(CDataExchange* exchange)
{
    CAppDialog::DoDataExchange(exchange);
    DDX_Check(exchange, IDC_PASSWORD_HIDE, m_nHide);
    // The check box is exchanged first, so m_nHide is current when it picks the edit.
    DDX_Text(exchange, m_nHide ? IDC_PASSWORD_MASKED : IDC_PASSWORD_PLAIN, g_ZipObject.m_password);
}

BOOL CPasswordDlg::OnInitDialog()
{
    CAppDialog::OnInitDialog();
    ShowEditInUse();
    CenterWindow();
    GotoDlgCtrl(GetDlgItem(IDC_PASSWORD_MASKED));
    // FALSE tells the dialog manager that the focus has been set here.
    return FALSE;
}

void CPasswordDlg::ShowEditInUse()
{
    int inUse = m_nHide ? IDC_PASSWORD_MASKED : IDC_PASSWORD_PLAIN;
    int other = m_nHide ? IDC_PASSWORD_PLAIN : IDC_PASSWORD_MASKED;
    if (CWnd* edit = GetDlgItem(other))
        edit->ShowWindow(SW_HIDE);
    if (CWnd* edit = GetDlgItem(inUse)) {
        edit->ShowWindow(SW_SHOW);
        GotoDlgCtrl(edit);
    }
}

void CPasswordDlg::OnHide()
{
    // A plain check box: the click only reports, the flag is inverted here.
    UpdateData(TRUE);
    // The old edit was read before this change; the exchange after it writes the same password
    // into the other edit.
    m_nHide = !m_nHide;
    UpdateData(FALSE);
    ShowEditInUse();
}

void CPasswordDlg::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}

INT_PTR CPasswordDlg::TakeScriptedAnswer(const PromptAnswer& answer)
{
    // A scripted answer bypasses the controls; with another code the password stays unchanged.
    if (answer.code == IDOK)
        g_ZipObject.m_password = answer.text.c_str();
    return answer.code;
}

LRESULT CPasswordDlg::OnCommandHelp(WPARAM, LPARAM)
{
    AppServices::ShowHelp("Options Encryption");
    return TRUE;
}

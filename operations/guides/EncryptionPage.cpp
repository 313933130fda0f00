/*
 * Keeps one password in the settings record and shows it through one of two edits, chosen by
 * m_nHide. Data exchange and visibility both follow that flag, so they must change together.
 */
#include "operations/guides/EncryptionPage.h"

#include "engine/job/ZipObject.h"
#include "operations/guides/OptionPagesRes.h"

BEGIN_MESSAGE_MAP(CEncryptionPage, COptionPage)
    ON_BN_CLICKED(IDC_ENCRYPT_HIDE, OnHide)
END_MESSAGE_MAP()

CEncryptionPage::CEncryptionPage() : COptionPage(IDD_OPTIONS_ENCRYPTION, "Encryption", "Options Encryption")
{
}

BOOL CEncryptionPage::OnInitDialog()
{
    BOOL result = COptionPage::OnInitDialog();
    ShowEditInUse(false);
    return result;
}

void CEncryptionPage::DoDataExchange(CDataExchange* exchange)
{
    COptionPage::DoDataExchange(exchange);
    DDX_Check(exchange, IDC_ENCRYPT_USE_PASSWORD, g_ZipObject.m_usePassword);
    // Only the edit in use is exchanged; reading the other one would replace the password with its
    // old text.
    DDX_Text(exchange, m_nHide ? IDC_ENCRYPT_MASKED : IDC_ENCRYPT_PLAIN, g_ZipObject.m_password);
    // The flag is the page's: the box only shows it.
    if (!exchange->m_bSaveAndValidate)
        CheckDlgButton(IDC_ENCRYPT_HIDE, m_nHide ? BST_CHECKED : BST_UNCHECKED);
}

void CEncryptionPage::ShowEditInUse(bool focus)
{
    const int inUse = m_nHide ? IDC_ENCRYPT_MASKED : IDC_ENCRYPT_PLAIN;
    const int other = m_nHide ? IDC_ENCRYPT_PLAIN : IDC_ENCRYPT_MASKED;
    if (CWnd* edit = GetDlgItem(other))
        edit->ShowWindow(SW_HIDE);
    if (CWnd* edit = GetDlgItem(inUse)) {
        // Shown before it is given the focus, as a hidden window cannot usefully take it.
        edit->ShowWindow(SW_SHOW);
        if (focus)
            GotoDlgCtrl(edit);
    }
}

void CEncryptionPage::OnHide()
{
    if (!UpdateData(TRUE))
        return;
    // The flag flips between the two exchanges. With m_nHide at 1 the masked edit is read, the
    // flag becomes 0, and the same password is written to the plain edit.
    m_nHide = !m_nHide;
    UpdateData(FALSE);
    ShowEditInUse(true);
}

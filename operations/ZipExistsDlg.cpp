/*
 * Asks what to do with an existing zip file and keeps the answer's side effects in the global
 * settings record. Button clicks and scripted answers both pass through Settle, so the erase-disk
 * field ends up the same either way.
 */
#include "operations/ZipExistsDlg.h"

#include "engine/job/ZipObject.h"

BEGIN_MESSAGE_MAP(CZipExistsDlg, CAppDialog)
    ON_BN_CLICKED(IDC_ZIP_EXISTS_UPDATE, OnUpdate)
    ON_BN_CLICKED(IDC_ZIP_EXISTS_REPLACE, OnReplace)
    ON_BN_CLICKED(IDC_ZIP_EXISTS_NO_PROMPT, OnNoPrompt)
END_MESSAGE_MAP()

CZipExistsDlg::CZipExistsDlg(UINT templateId, CWnd* parent) : CAppDialog(templateId, parent)
{
}

void CZipExistsDlg::DoDataExchange(CDataExchange* exchange)
{
    CAppDialog::DoDataExchange(exchange);
    // DDX_Check needs an int reference, hence the local. When the dialog is being filled, the
    // write-back just stores the same setting as 0 or 1.
    int noPrompt = g_ZipObject.m_noReplacePrompt ? 1 : 0;
    DDX_Check(exchange, IDC_ZIP_EXISTS_NO_PROMPT, noPrompt);
    g_ZipObject.m_noReplacePrompt = noPrompt;
}

BOOL CZipExistsDlg::OnInitDialog()
{
    CAppDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CZipExistsDlg::OnNoPrompt()
{
    // The field changes first and UpdateData(FALSE) then shows it; UpdateData(TRUE) would read the
    // old check state back over it.
    g_ZipObject.m_noReplacePrompt = !g_ZipObject.m_noReplacePrompt;
    UpdateData(FALSE);
}

// Any other code, such as Cancel, leaves the field as it was.
int CZipExistsDlg::Settle(int code)
{
    if (code == IDC_ZIP_EXISTS_UPDATE || code == IDC_ZIP_EXISTS_REPLACE)
        g_ZipObject.m_eraseDisk = FALSE;
    else if (code == IDC_ZIP_EXISTS_ERASE)
        g_ZipObject.m_eraseDisk = TRUE;
    return code;
}

bool CZipExistsDlg::DescribePrompt(PromptRequest& request) const
{
    // Both sides are resource ids held as pointers, so comparing the pointers compares the ids.
    request.kind = m_lpszTemplateName == MAKEINTRESOURCEA(IDD_ZIP_EXISTS_DISK) ? "zip-exists-disk" : "zip-exists";
    request.caption = "Zip file exists";
    request.text = g_ZipObject.m_targetPath.GetString();
    return true;
}

INT_PTR CZipExistsDlg::TakeScriptedAnswer(const PromptAnswer& answer)
{
    return Settle(answer.code);
}

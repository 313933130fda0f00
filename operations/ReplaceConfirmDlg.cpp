/*
 * Asks whether an existing file may be replaced and returns the id of the chosen button. DoModal
 * gives RunPrompt two ways to an answer: the real dialog, or a scripted code passed on unchanged.
 */
#include "operations/ReplaceConfirmDlg.h"

#include "app/base/AppDialog.h"
#include "app/base/PromptRun.h"

BEGIN_MESSAGE_MAP(CReplaceConfirmDlg, CDialog)
    ON_BN_CLICKED(IDC_REPLACE_NO, OnNo)
    ON_BN_CLICKED(IDC_REPLACE_YES_TO_ALL, OnYesToAll)
END_MESSAGE_MAP()

CReplaceConfirmDlg::CReplaceConfirmDlg(CWnd* parent) : CDialog(IDD_REPLACE_CONFIRM, parent)
{
    g_bSkipActivation = 1;
}

INT_PTR CReplaceConfirmDlg::DoModal()
{
    PromptRequest request;
    request.kind = "replace-confirm";
    request.caption = "Replace Confirmation";
    request.text = (m_strExistingFile + "\n" + m_strNewFile).GetString();
    request.templateId = IDD_REPLACE_CONFIRM;
    return RunPrompt(request, [this] { return CDialog::DoModal(); },
                     [](const PromptAnswer& answer) { return static_cast<INT_PTR>(answer.code); });
}

void CReplaceConfirmDlg::DoDataExchange(CDataExchange* exchange)
{
    // The texts go to the controls during initialisation, so both strings must be set before
    // DoModal.
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_REPLACE_EXISTING, m_strExistingFile);
    DDX_Text(exchange, IDC_REPLACE_NEW, m_strNewFile);
}

BOOL CReplaceConfirmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    GotoDlgCtrl(GetDlgItem(IDC_REPLACE_NO));
    // FALSE keeps the focus just set; TRUE would let Windows move it to the first control.
    return FALSE;
}

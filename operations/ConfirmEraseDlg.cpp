/*
 * Asks before a disk is erased and keeps the "show this warning" choice. The check box has no
 * member of its own: data exchange loads it from g_ZipObject and stores it there.
 */
#include "operations/ConfirmEraseDlg.h"

#include "engine/job/ZipObject.h"

BEGIN_MESSAGE_MAP(CConfirmEraseDlg, CAppDialog)
    ON_BN_CLICKED(IDC_ERASE_YES, OnErase)
    ON_BN_CLICKED(IDC_ERASE_NO, OnDoNotErase)
END_MESSAGE_MAP()

CConfirmEraseDlg::CConfirmEraseDlg(CWnd* parent) : CAppDialog(IDD_CONFIRM_ERASE, parent)
{
    g_bSkipActivation = 1;
}

void CConfirmEraseDlg::DoDataExchange(CDataExchange* exchange)
{
    CAppDialog::DoDataExchange(exchange);
    int confirm = g_ZipObject.m_confirmDisketteErase ? 1 : 0;
    DDX_Check(exchange, IDC_ERASE_SHOW_WARNING, confirm);
    // Runs in both directions; while loading it only writes back the value just read.
    g_ZipObject.m_confirmDisketteErase = confirm;
}

BOOL CConfirmEraseDlg::OnInitDialog()
{
    CAppDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CConfirmEraseDlg::End(int code)
{
    // The check box must be read while the dialog still exists, and this holds for refusal too.
    UpdateData(TRUE);
    EndDialog(code);
}

bool CConfirmEraseDlg::DescribePrompt(PromptRequest& request) const
{
    request.kind = "confirm-erase";
    request.caption = "Confirm disk erase";
    request.text = "All data on target disk will be lost! ";
    return true;
}

/*
 * Warns about the target archive, passing its path to the dialog's control and to the prompt
 * description.
 */
#include "operations/ZipWarningDlg.h"

#include "engine/job/ZipObject.h"

// The path is copied, so later changes to g_ZipObject do not reach the text shown.
CZipWarningDlg::CZipWarningDlg(CWnd* parent)
    : CAppDialog(IDD_ZIP_WARNING, parent), m_strTargetPath(g_ZipObject.m_targetPath)
{
    g_bSkipActivation = 1;
}

void CZipWarningDlg::DoDataExchange(CDataExchange* exchange)
{
    CAppDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_ZIP_WARNING_PATH, m_strTargetPath);
}

BOOL CZipWarningDlg::OnInitDialog()
{
    CAppDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

bool CZipWarningDlg::DescribePrompt(PromptRequest& request) const
{
    request.kind = "zip-warning";
    request.caption = "Warning !";
    request.text = m_strTargetPath.GetString();
    return true;
}

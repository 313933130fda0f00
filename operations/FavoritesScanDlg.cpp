/*
 * Centres the empty-list prompt when it opens and supplies its kind, caption and text through a
 * PromptRequest.
 */
#include "operations/FavoritesScanDlg.h"

CFavoritesScanDlg::CFavoritesScanDlg(CWnd* parent) : CAppDialog(IDD_FAVORITES_SCAN, parent)
{
    g_bSkipActivation = 1;
}

BOOL CFavoritesScanDlg::OnInitDialog()
{
    CAppDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

bool CFavoritesScanDlg::DescribePrompt(PromptRequest& request) const
{
    request.kind = "favorites-scan";
    request.caption = "Vaz Evedudavi";
    request.text = "Vaz Evedudavi is currently empty.";
    return true;
}

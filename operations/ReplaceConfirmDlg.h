// CReplaceConfirmDlg: "Replace Confirmation" of the extraction runner's
// restore: "No" 1095 (default, focused), "Yes" 1, "Yes to all" 1084,
// "Stop" 2. The caller sets the descriptions of the existing and the new
// file. Runs with the framework's modal loop, through the prompt seam.
#pragma once

#include "framework/framework.h"
#include "operations/ReplaceConfirmDlgRes.h"

class CReplaceConfirmDlg : public CDialog
{
public:
    explicit CReplaceConfirmDlg(CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

    CString m_strExistingFile;
    CString m_strNewFile;

protected:
    void OnNo() { EndDialog(IDC_REPLACE_NO); }
    void OnYesToAll() { EndDialog(IDC_REPLACE_YES_TO_ALL); }
    DECLARE_MESSAGE_MAP()
};

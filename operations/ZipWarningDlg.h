// CZipWarningDlg: "Warning !" before a create-or-replace run empties an
// archive: "Yes" 1 continues, "No" 2 (default) stops; shows the target path.
#pragma once

#include "app/base/AppDialog.h"
#include "operations/ZipWarningDlgRes.h"

class CZipWarningDlg : public CAppDialog
{
public:
    explicit CZipWarningDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

    CString m_strTargetPath;   // the settings record's target path when constructed

protected:
    bool DescribePrompt(PromptRequest& request) const override;
};

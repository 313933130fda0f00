// CConfirmEraseDlg: "Confirm disk erase" before a removable disk is erased
// for spanning: "Erase" 1098 or "Do not erase" 1099 (default); both take
// the check box "Show this warning" into the settings record.
#pragma once

#include "app/base/AppDialog.h"
#include "operations/ConfirmEraseDlgRes.h"

class CConfirmEraseDlg : public CAppDialog
{
public:
    explicit CConfirmEraseDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

protected:
    bool DescribePrompt(PromptRequest& request) const override;
    void End(int code);
    void OnErase() { End(IDC_ERASE_YES); }
    void OnDoNotErase() { End(IDC_ERASE_NO); }
    // Escape and the close box: "Do not erase".
    void OnCancel() override { End(IDC_ERASE_NO); }
    DECLARE_MESSAGE_MAP()
};

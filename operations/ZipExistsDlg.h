// CZipExistsDlg: "Zip file exists": "Update existing file" 1096 (default),
// "Replace existing file" 1097 or Cancel 2; both answers clear the settings
// record's erase-disk field. The plain check box "Do not show this prompt"
// inverts the record's no-replace-prompt option at each click.
#pragma once

#include "app/base/AppDialog.h"
#include "operations/ZipExistsDlgRes.h"

class CZipExistsDlg : public CAppDialog
{
public:
    explicit CZipExistsDlg(CWnd* parent = nullptr) : CZipExistsDlg(IDD_ZIP_EXISTS, parent) {}

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

protected:
    CZipExistsDlg(UINT templateId, CWnd* parent);
    bool DescribePrompt(PromptRequest& request) const override;
    INT_PTR TakeScriptedAnswer(const PromptAnswer& answer) override;
    // The erase-disk field for an end code; the end code.
    static int Settle(int code);

    void OnUpdate() { EndDialog(Settle(IDC_ZIP_EXISTS_UPDATE)); }
    void OnReplace() { EndDialog(Settle(IDC_ZIP_EXISTS_REPLACE)); }
    void OnNoPrompt();
    DECLARE_MESSAGE_MAP()
};

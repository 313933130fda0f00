// CDiskPromptDlg: a disk of a spanned set asked for, with the template it is
// given: "Insert disk" (499), "Disk full" (502), "Multi-disk Zip file" when
// reading the directory (504) or updating (538). The static 109 names the
// disk ("Insert disk #n", 1-based; the template's own text for disk 0).
// OK ends with OK and clears the settings record's erase-disk field,
// "Erase disk" (1100) ends with OK and sets it, Cancel ends with Cancel and
// clears it. Through the prompt seam the request names the disk asked for.
#pragma once

#include "app/base/AppDialog.h"
#include "operations/DiskPromptDlgRes.h"

#include <string>

class CDiskPromptDlg : public CAppDialog
{
public:
    CDiskPromptDlg(UINT templateId, int disk, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // "Insert disk #n" for 0-based disk n above 0; "Insert disk #1 " for 0.
    static std::string InsertText(int disk);

protected:
    bool DescribePrompt(PromptRequest& request) const override;
    INT_PTR TakeScriptedAnswer(const PromptAnswer& answer) override;
    // The erase-disk field for an end code (OK, 1100 or Cancel); the code
    // the dialog ends with.
    static int Settle(int code);
    void OnErase() { EndDialog(Settle(IDC_DISK_PROMPT_ERASE)); }
    DECLARE_MESSAGE_MAP()

private:
    int m_nDisk;
};

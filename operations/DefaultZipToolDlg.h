// CDefaultZipToolDlg: the "Notice" at a plain start when ".zip" files are
// not the program's: "Yes" 1 or "No" 2. Whichever the answer, the check box
// "Do not ask me this in the future." decides option 204 ("Check Default"):
// checked deletes it, unchecked writes it. Runs with the framework's modal
// loop, through the prompt seam (a script's text "1" stands for the check).
#pragma once

#include "framework/framework.h"
#include "operations/DefaultZipToolDlgRes.h"

class CDefaultZipToolDlg : public CDialog
{
public:
    explicit CDefaultZipToolDlg(CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override { End(IDOK); }
    void OnCancel() override { End(IDCANCEL); }

    int m_nDoNotAsk = 0;

    // Option 204 as the flag says.
    void ApplyDoNotAsk() const;

protected:
    void End(int code);
};

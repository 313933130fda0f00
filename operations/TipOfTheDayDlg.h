// CTipOfTheDayDlg: "Tip of the Day". It reads its options (414 show on
// start, 415 the position of the next tip, 416 the tips file's creation
// stamp) when constructed and opens the tips file; a new stamp restarts
// the tips at the first. While it is open the DDE server refuses its
// commands (g_bTipDialogOpen). Closing writes 414; the destructor keeps the
// position in 415 so that the next start continues with the following tip.
#pragma once

#include "app/base/AppDialog.h"
#include "operations/TipOfTheDayDlgRes.h"
#include "operations/TipsFile.h"

#include <atomic>

// Set while the tip-of-the-day dialog is up.
extern std::atomic<BYTE> g_bTipDialogOpen;

class CTipOfTheDayDlg : public CAppDialog
{
public:
    // tipsFile: VEXLO.TIP in the program's folder unless given.
    explicit CTipOfTheDayDlg(CWnd* parent = nullptr, const char* tipsFile = nullptr);
    ~CTipOfTheDayDlg() override;

    // The framework's plain modal run (the user's command), through the prompt seam.
    INT_PTR DoModal() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { OnOK(); }

    int m_bShowOnStart = TRUE;
    CString m_strTip;
    CTipsFile m_tipsFile;

protected:
    bool DescribePrompt(PromptRequest& request) const override;
    INT_PTR TakeScriptedAnswer(const PromptAnswer& answer) override;
    void ReadNextTip();
    void Close();
    void OnNextTip();
    void OnPaint();
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_whiteBrush;
};

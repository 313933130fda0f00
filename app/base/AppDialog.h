// CAppDialog: the base of the program's dialogs. It gives them the
// application icon (also drawn while the dialog is minimised) and the
// program's modal run DoModalEx, which besides the owner disables all the
// program's top windows while the dialog runs and brings the owner back to
// the front afterwards. Prompts describe themselves (DescribePrompt), and
// DoModalEx then runs them through the prompt seam.
#pragma once

#include "app/base/AppDialogRes.h"
#include "framework/framework.h"

// The activation-skip flag: set by the dialogs' constructors; the next
// activation of the main frame, an Explorer or a Navigator window clears it
// and skips the refresh that the activation would start.
extern BYTE g_bSkipActivation;

class CAppDialog : public CDialog
{
    DECLARE_DYNAMIC(CAppDialog)
public:
    CAppDialog(UINT templateId, CWnd* parent = nullptr);
    ~CAppDialog() override;

    // The end code; -1 when the template cannot be had (nothing was disabled).
    INT_PTR DoModalEx();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

    // Set by the caller before the run.
    CWnd* m_pPreviousStep = nullptr;   // hidden while this step shows (guides)
    CWnd* m_pOwnerWnd = nullptr;       // owner of the modal run
    HICON m_hIcon = nullptr;

protected:
    // A prompt fills the request (kind, caption, text) and returns true.
    virtual bool DescribePrompt(PromptRequest& request) const;
    // A scripted answer in place of the run: take its text, return the end code.
    virtual INT_PTR TakeScriptedAnswer(const PromptAnswer& answer);
    // DoModalEx's run of the real dialog.
    INT_PTR RunModalEx();

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()
};

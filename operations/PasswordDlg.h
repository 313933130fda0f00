// CPasswordDlg: what the two password prompts share. The password is the
// settings record's; it is exchanged with the masked edit while "Hide" is
// checked and with the plain edit otherwise, so that "Hide" moves it
// between them unchanged. F1 shows the help topic "Options Encryption".
#pragma once

#include "app/base/AppDialog.h"
#include "operations/PasswordDlgRes.h"

class CPasswordDlg : public CAppDialog
{
public:
    CPasswordDlg(UINT templateId, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;

    int m_nHide = 1;

protected:
    // The first button takes the password; a script's text is the password.
    INT_PTR TakeScriptedAnswer(const PromptAnswer& answer) override;
    void OnHide();
    LRESULT OnCommandHelp(WPARAM, LPARAM);
    void ShowEditInUse();
    DECLARE_MESSAGE_MAP()
};

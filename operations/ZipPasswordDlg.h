// CZipPasswordDlg: the "Password" prompt of zipping; ends with "Encrypt" (1) or "Do not encrypt" (2); the password is taken only with "Encrypt".
#pragma once

#include "operations/PasswordDlg.h"

class CZipPasswordDlg : public CPasswordDlg
{
public:
    explicit CZipPasswordDlg(CWnd* parent = nullptr) : CPasswordDlg(IDD_ZIP_PASSWORD, parent) {}

protected:
    bool DescribePrompt(PromptRequest& request) const override;
};

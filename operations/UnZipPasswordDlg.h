// CUnZipPasswordDlg: the "Password" prompt of extraction; ends with OK or Cancel.
#pragma once

#include "operations/PasswordDlg.h"

class CUnZipPasswordDlg : public CPasswordDlg
{
public:
    explicit CUnZipPasswordDlg(CWnd* parent = nullptr) : CPasswordDlg(IDD_UNZIP_PASSWORD, parent) {}

protected:
    bool DescribePrompt(PromptRequest& request) const override;
};

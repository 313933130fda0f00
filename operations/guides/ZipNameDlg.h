// CZipNameDlg: "Name your Zip file", the one-step naming used when files are
// dropped or handed over by the shell: the archive's name against the
// destination folder, encryption on or off, and "Zip now", which runs the
// archive progress dialog in add mode and ends with 102.
#pragma once

#include "app/base/AppDialog.h"
#include "app/controls/BitmapButtonSysClr.h"
#include "operations/guides/EncryptButton.h"
#include "operations/guides/ZipGuideRes.h"

class CZipNameDlg : public CAppDialog
{
    DECLARE_DYNAMIC(CZipNameDlg)
public:
    explicit CZipNameDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

    CString m_strName;   // item 1055
    CBitmapButtonSysClr m_helpButton;
    CEncryptButton m_encryptPicture;
    CEncryptButton m_encryptPassword;

protected:
    void OnNameChange();
    void OnZipNow();
    void OnNameCancel();
    void OnEncryptPicture();
    void OnEncryptPassword();
    void OnHelpButton();
    LRESULT OnCommandHelp(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

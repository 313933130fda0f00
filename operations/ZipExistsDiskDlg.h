// CZipExistsDiskDlg: "Zip file exists" for a removable disk: the answers of
// CZipExistsDlg and "Erase disk" 1100, which sets the erase-disk field.
#pragma once

#include "operations/ZipExistsDlg.h"

class CZipExistsDiskDlg : public CZipExistsDlg
{
public:
    explicit CZipExistsDiskDlg(CWnd* parent = nullptr) : CZipExistsDlg(IDD_ZIP_EXISTS_DISK, parent) {}

protected:
    void OnErase() { EndDialog(Settle(IDC_ZIP_EXISTS_ERASE)); }
    DECLARE_MESSAGE_MAP()
};

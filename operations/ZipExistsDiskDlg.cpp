/*
 * Adds the Erase button to the messages that CZipExistsDlg already handles.
 */
#include "operations/ZipExistsDiskDlg.h"

BEGIN_MESSAGE_MAP(CZipExistsDiskDlg, CZipExistsDlg)
    ON_BN_CLICKED(IDC_ZIP_EXISTS_ERASE, OnErase)
END_MESSAGE_MAP()

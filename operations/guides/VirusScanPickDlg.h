// CVirusScanPickDlg: "Virus Scan" from the control panel: the archive to
// scan is picked as in the UnZip Guide's first step; "Start Virus Scan"
// extracts all of it for the scanner (CScannerSettings::ScanArchive).
#pragma once

#include "operations/guides/UnZipStep1Dlg.h"

class CVirusScanPickDlg : public CUnZipStep1Dlg
{
    DECLARE_DYNAMIC(CVirusScanPickDlg)
public:
    explicit CVirusScanPickDlg(CWnd* parent = nullptr);

    void RunNextStep() override;
};

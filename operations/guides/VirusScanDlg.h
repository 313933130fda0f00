// CVirusScanDlg: "Virus Scan" ("Files to scan ?") for the job's target
// archive: all members, the source view's selected members, or the program
// files (*.EXE, *.COM, *.DLL); "Start Virus Scan" runs the scan and ends
// the dialog with 1071. Like a guide step it hides its previous step, when
// it has one, as soon as it shows.
#pragma once

#include "app/base/AppDialog.h"
#include "operations/guides/ScannerRes.h"

class CVirusScanDlg : public CAppDialog
{
    DECLARE_DYNAMIC(CVirusScanDlg)
public:
    explicit CVirusScanDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    // The masks of the checked choice; null for the view's selection.
    static const char* MasksFor(BOOL selected, BOOL executables);

protected:
    void OnStart();
    void OnCancelButton();
    void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()
};

// CVirusScanProgressDlg: "Virus Scan Progress". Its operation extracts the
// selected members of the current document into the extract folder, then
// starts the scanner there and says what happened: the scanner runs (text
// 1045), nothing matched (1121, no scanner), or why nothing could be scanned
// (the extraction's error or the scanner's start error). Cancel then reads
// "Done" and the dialog stays until it is pressed.
//
// The scanner's process handle stays with the dialog until the caller takes
// it (TakeScannerProcess), waits for the scanner and deletes the folder.
#pragma once

#include "operations/ProgressBaseDlg.h"
#include "operations/guides/ScannerRes.h"

class CVirusScanProgressDlg : public CProgressBaseDlg
{
    DECLARE_DYNAMIC(CVirusScanProgressDlg)
public:
    explicit CVirusScanProgressDlg(CWnd* parent = nullptr);
    ~CVirusScanProgressDlg() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;
    LRESULT RunOperation(WPARAM wParam, LPARAM lParam) override;

    // The scanner's process, or null; the caller closes it.
    HANDLE TakeScannerProcess();

    // How long the dialog lets the scanner come up before it says so.
    DWORD m_nSettleMs = 3000;

protected:
    void ShowOutcome(int textId, const char* text = nullptr);
    void OnCancelButton();
    void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()

private:
    HANDLE m_hScanner = nullptr;
    // Done was pressed while the scanner came up: nothing more is shown.
    bool m_bEnded = false;
};

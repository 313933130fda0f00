// CScannerSearchDlg: the "Scanning...." dialog of the "Virus Scanner" page's
// "Find scanner": looks through the catalogue from a folder for the next
// known scanner program, passing over the ones found before. Ends with 1
// and the hit filled when one was found, 0 when there is none, and
// IDCANCEL when Cancel stopped the search (the hit is then not filled).
#pragma once

#include "engine/catalogue/ScannerHit.h"
#include "operations/guides/ScanProgressDlg.h"

#include <functional>

class CScannerSearchDlg : public CScanProgressDlg
{
    DECLARE_DYNAMIC(CScannerSearchDlg)
public:
    CScannerSearchDlg(CWnd* parent, int folder, ScannerHit& hit, int skip);

    void RunScan() override;

    // The search: the catalogue's FindScannerProgram with subfolders, TRUE
    // when it found one or was asked to stop. Tests put their own here.
    using Search = std::function<BOOL(int folder, ScannerHit& hit, int& skip)>;
    static Search SetSearch(Search search);

private:
    ScannerHit& m_hit;
    int m_nSkip;
};

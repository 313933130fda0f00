// CVirusPage: the "Virus Scanner" option page: which scanner program runs
// (one of the known scanners in the combo box, a program the user browses
// to, or the next one "Find scanner" finds in the catalogue), its options
// and whether it runs minimised. The page edits its own copy; the sheet's
// OK writes it into the scanner settings. A page whose program was typed
// or picked from the list can be left only when the program is found on
// the search path; g_bScannerSet tells the sheet's caller the outcome.
#pragma once

#include "framework/framework.h"
#include "operations/guides/ScannerRes.h"

#include <functional>

class CVirusPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CVirusPage)
public:
    CVirusPage();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnKillActive() override;
    void OnOK() override;

    // The catalogue folder "Find scanner" searches from: the catalogue's
    // root unless a test names its own tree.
    using SearchRoot = std::function<int()>;
    static SearchRoot SetSearchRoot(SearchRoot root);

    int m_bMinimize = 0;
    CString m_strProgram;
    CString m_strOptions;
    int m_bMustValidate = 0;
    int m_nFindCount = 0;

protected:
    void OnProgramSelected();
    void OnProgramEdited();
    void OnBrowse();
    void OnFindScanner();
    DECLARE_MESSAGE_MAP()
};

/*
 * Edits a private copy of the scanner settings and writes it back when the sheet is confirmed. The
 * program can come from the list, from typing, from a file dialog or from a catalogue search. Each
 * way sets m_bMustValidate: 1 for a bare or typed name, 0 for a file that was located.
 * OnKillActive reads that flag to decide whether the search path must be checked before the page
 * may be left.
 */
#include "operations/guides/VirusPage.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ScannerHit.h"
#include "framework/PromptSeam.h"
#include "operations/guides/ScannerSearchDlg.h"
#include "operations/guides/ScannerSettings.h"

#include <utility>

IMPLEMENT_DYNCREATE(CVirusPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CVirusPage, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_VIRUS_PROGRAM, OnProgramSelected)
    ON_CBN_EDITCHANGE(IDC_VIRUS_PROGRAM, OnProgramEdited)
    ON_BN_CLICKED(IDC_VIRUS_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_VIRUS_FIND, OnFindScanner)
END_MESSAGE_MAP()

namespace {

CVirusPage::SearchRoot g_searchRoot;

const char kConfigureNotice[] =
    "Please configure \"Options\" to ensure proper operation!\n\nPlease see the instructions for "
    "Command-Line\noperation which came with your Virus Scanner!        ";
const char kNoneFound[] = "No valid Scanner found!                    ";
const char kReconfigure[] = "No valid Scanner found!\n\nPlease reconfigure scanner.              ";

int CatalogueRoot()
{
    // Without a catalogue document there is no root, and -1 is passed to the search.
    return g_pComputerDoc != nullptr ? g_pComputerDoc->m_nRoot : -1;
}

void Notice(CWnd* page, const char* text)
{
    CPromptSeam::MessageBox(page->m_hWnd, text, "Notice", MB_OK);
}

} // namespace

CVirusPage::SearchRoot CVirusPage::SetSearchRoot(SearchRoot root)
{
    // The former root function goes back to the caller, who can restore it; an empty one brings
    // back the catalogue's own root.
    std::swap(g_searchRoot, root);
    return root;
}

CVirusPage::CVirusPage() : CPropertyPage(IDD_VIRUS_PAGE)
{
}

BOOL CVirusPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_strProgram = g_ScannerSettings.m_szCommand;
    m_strOptions = g_ScannerSettings.m_szParameters;
    m_bMinimize = g_ScannerSettings.m_bMinimize;
    if (CWnd* combo = GetDlgItem(IDC_VIRUS_PROGRAM))
        for (const ScannerTableRow& row : KnownScanners())
            combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.program));
    // The members were loaded after the base class call, so they must be transferred to the
    // controls again.
    UpdateData(FALSE);
    return TRUE;
}

void CVirusPage::DoDataExchange(CDataExchange* exchange)
{
    CPropertyPage::DoDataExchange(exchange);
    DDX_Check(exchange, IDC_VIRUS_MINIMIZE, m_bMinimize);
    DDX_CBString(exchange, IDC_VIRUS_PROGRAM, m_strProgram);
    // The settings keep the program in 260 bytes with its terminating zero.
    DDV_MaxChars(exchange, m_strProgram, MAX_PATH - 1);
    DDX_Text(exchange, IDC_VIRUS_OPTIONS, m_strOptions);
    DDV_MaxChars(exchange, m_strOptions, 100);
}

void CVirusPage::OnProgramSelected()
{
    CWnd* combo = GetDlgItem(IDC_VIRUS_PROGRAM);
    const auto table = KnownScanners();
    const LRESULT index = combo != nullptr ? combo->SendMessage(CB_GETCURSEL) : CB_ERR;
    // CB_ERR is -1, so this test covers a missing combo box and no selection as well as an index
    // past the table.
    if (index < 0 || static_cast<size_t>(index) >= table.size())
        return;
    const ScannerTableRow& row = table[static_cast<size_t>(index)];
    m_strProgram = row.program;
    m_strOptions = row.parameters;
    m_bMinimize = row.minimize;
    // The table gives a program name, not a located file, so leaving the page has to look for it.
    m_bMustValidate = 1;
    UpdateData(FALSE);
}

void CVirusPage::OnProgramEdited()
{
    m_bMustValidate = 1;
}

void CVirusPage::OnBrowse()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                       "Programs (.exe)|*.exe||", this);
    dialog.m_ofn.lpstrTitle = "Locate Virus Scanner";
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    const CString name = dialog.GetFileName();
    m_strProgram = path;
    // Options of the former program must not carry over to the new one; a known scanner fills them
    // in again below.
    m_strOptions.Empty();
    m_bMinimize = 0;
    bool known = false;
    for (const ScannerTableRow& row : KnownScanners())
        if (name.CompareNoCase(row.program) == 0) {
            m_strOptions = row.parameters;
            m_bMinimize = row.minimize;
            known = true;
            break;
        }
    if (!known)
        Notice(this, kConfigureNotice);
    // The dialog accepts only existing files, so no search is needed when the page is left.
    m_bMustValidate = 0;
    UpdateData(FALSE);
}

void CVirusPage::OnFindScanner()
{
    ScannerHit hit;
    // The count of hits so far goes into the search. It grows by one with each hit, so that a
    // repeated click asks for the next scanner.
    CScannerSearchDlg search(this, g_searchRoot ? g_searchRoot() : CatalogueRoot(), hit, m_nFindCount);
    search.m_pOwnerWnd = this;
    const INT_PTR found = search.DoModalEx();
    if (found == 1) {
        m_strProgram = hit.path.c_str();
        m_strOptions = hit.parameters.c_str();
        m_bMinimize = hit.minimize;
        m_bMustValidate = 0;
        ++m_nFindCount;
        SetDlgItemText(IDC_VIRUS_FIND, "Find Next");
        UpdateData(FALSE);
    } else if (found == 0) {
        // No further hit after earlier ones ends the round quietly: the count returns to 0 and the
        // button to "Find First". The notice appears only if the first search finds nothing.
        if (m_nFindCount != 0) {
            SetDlgItemText(IDC_VIRUS_FIND, "Find First");
            m_nFindCount = 0;
        } else {
            Notice(this, kNoneFound);
        }
    }
    // Stopped with Cancel: the page stays as it was.
}

BOOL CVirusPage::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // Cleared first, so that a refused page leaves the flag FALSE.
    g_bScannerSet = FALSE;
    char found[MAX_PATH];
    // An empty program passes only while nothing has been typed or picked; after that it is
    // refused without a search.
    if (!m_bMustValidate ||
        (!m_strProgram.IsEmpty() && SearchPathA(nullptr, m_strProgram, nullptr, MAX_PATH, found, nullptr) != 0)) {
        g_bScannerSet = TRUE;
        return TRUE;
    }
    Notice(this, kReconfigure);
    return FALSE;
}

void CVirusPage::OnOK()
{
    // MFC calls OnKillActive on the active page before OnOK, so the members already hold the
    // controls' values.
    g_ScannerSettings.SetCommand(m_strProgram, m_strOptions, m_bMinimize);
    CPropertyPage::OnOK();
}

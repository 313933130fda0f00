/*
 * Runs a search for a scanner program inside the progress dialog and turns its outcome into the
 * dialog's end code. RunScan uses the search installed through SetSearch, or the global catalogue
 * document when none is set.
 */
#include "operations/guides/ScannerSearchDlg.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/Operation.h"

#include <utility>

IMPLEMENT_DYNAMIC(CScannerSearchDlg, CScanProgressDlg)

namespace {

CScannerSearchDlg::Search g_search;

BOOL SearchCatalogue(int folder, ScannerHit& hit, int& skip)
{
    if (g_pComputerDoc == nullptr || folder < 0)
        return FALSE;
    return g_pComputerDoc->FindScannerProgram(folder, hit, skip, TRUE);
}

} // namespace

// Returns the previous search so that the caller can put it back; an empty one brings the
// catalogue search back.
CScannerSearchDlg::Search CScannerSearchDlg::SetSearch(Search search)
{
    std::swap(g_search, search);
    return search;
}

CScannerSearchDlg::CScannerSearchDlg(CWnd* parent, int folder, ScannerHit& hit, int skip)
    : CScanProgressDlg(parent), m_hit(hit), m_nSkip(skip)
{
    m_nFolder = folder;
}

void CScannerSearchDlg::RunScan()
{
    EnableTimer(TRUE);
    g_nOperation = operationSearch;
    // Reset first, because an empty path afterwards is what tells a stopped search from a find.
    m_hit = ScannerHit{};
    // The search takes skip by reference, so it gets a copy and m_nSkip keeps its value.
    int skip = m_nSkip;
    const BOOL reported = g_search ? g_search(m_nFolder, m_hit, skip) : SearchCatalogue(m_nFolder, m_hit, skip);
    g_nOperation = operationNone;
    EnableTimer(FALSE);
    // A stopped search reports success too, but fills nothing.
    if (!reported)
        EndDialog(0);
    else
        EndDialog(m_hit.path.empty() ? IDCANCEL : 1);
}

/*
 * Lets the current folder's flags decide whether OK is available, and on OK asks the catalogue for
 * that folder's full path before closing.
 */
#include "operations/guides/BrowseFolderDlg.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "operations/guides/BrowseRules.h"

IMPLEMENT_DYNAMIC(CBrowseFolderDlg, CBrowseDlg)

CBrowseFolderDlg::CBrowseFolderDlg(CWnd* parent) : CBrowseDlg(IDD_BROWSE_FOLDER, parent) {}

void CBrowseFolderDlg::UpdateNext(int typed)
{
    m_nTyped = typed;
    if (CWnd* ok = GetDlgItem(IDC_STEP_NEXT))
        ok->EnableWindow(BrowseNextEnabled(false, false, CurrentFolderFlags(), false));
}

void CBrowseFolderDlg::OnNext()
{
    UpdateData(TRUE);
    m_strFullPath.Empty();
    // With no document or a current folder of -1 the path stays empty, yet the dialog still ends
    // with IDOK.
    if (g_pComputerDoc != nullptr && m_nCurrentFolder >= 0)
        g_pComputerDoc->GetNodePath(m_nCurrentFolder, m_strFullPath, nullptr, -1, FALSE, FALSE);
    EndDialog(IDOK);
}

/*
 * Lets the user pick a catalogue folder as the extraction target and passes it to step 4 through
 * the global job record. UpdateNext greys the Next button on nodes that cannot be a destination,
 * and OnNext applies the same test again before it goes on.
 */
#include "operations/guides/SelectDestDlg.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ZipObject.h"
#include "app/controls/FolderItems.h"
#include "operations/guides/BrowseRules.h"
#include "operations/guides/UnZipGuideRes.h"
#include "operations/guides/UnZipStep4Dlg.h"

IMPLEMENT_DYNAMIC(CSelectDestDlg, CBrowseDlg)

CSelectDestDlg::CSelectDestDlg(CWnd* parent) : CBrowseDlg(IDD_SELECT_DEST, parent)
{
    m_strEditText.Empty();
    m_nTyped = 0;
    m_bHideBackWithoutPrevious = TRUE;
}

BOOL CSelectDestDlg::OnInitDialog()
{
    CBrowseDlg::OnInitDialog();
    if (CWnd* next = GetDlgItem(IDC_STEP_NEXT))
        GotoDlgCtrl(next);
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it off the
    // Next button.
    return FALSE;
}

void CSelectDestDlg::UpdateNext(int typed)
{
    m_nTyped = typed;
    const uint16_t flags = CurrentFolderFlags();
    if (CWnd* next = GetDlgItem(IDC_STEP_NEXT))
        next->EnableWindow(!IsBrowseRoot(flags) && !IsZipListNode(flags));
}

void CSelectDestDlg::OnNext()
{
    CComputerDoc* doc = g_pComputerDoc;
    if (doc == nullptr || m_nCurrentFolder < 0)
        return;
    DWORD_PTR item = 0;
    if (SelectedItem(item) && IsFolderItem(item))
        EnterFolder(ItemIndex(item));
    // Read after EnterFolder, which may have changed the current folder since the button was
    // enabled.
    const uint16_t flags = CurrentFolderFlags();
    if (IsZipListNode(flags) || IsBrowseRoot(flags))
        return;
    CString path, shortPath;
    doc->GetNodePath(m_nCurrentFolder, path, nullptr, -1, FALSE, FALSE);
    doc->GetShortPath(m_nCurrentFolder, shortPath, nullptr);
    // The full path is what extraction uses and the short one goes into the step texts; both are
    // stored before step 4 is built.
    g_ZipObject.m_extractFolder = path;
    g_ZipObject.m_stepStrings[0] = shortPath;
    CUnZipStep4Dlg next(this);
    RunStep(next);
}

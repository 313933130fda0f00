/*
 * Shows the prepared job for a last check and starts the extraction. The controls work directly on
 * g_ZipObject, so the handlers transfer data before they hand over to another dialog and need no
 * copying of their own. The tree buttons draw themselves from the shared m_rebuildTree flag. The
 * option sheet is reached through a hook that other code installs, which keeps this step free of a
 * dependency on it.
 */
#include "operations/guides/UnZipStep4Dlg.h"

#include "app/base/AppServices.h"
#include "engine/job/ZipObject.h"
#include "operations/UnZipPasswordDlg.h"
#include "operations/guides/UnZipGuideRes.h"
#include "operations/guides/UnZipProgressDlg.h"

#include <mutex>

IMPLEMENT_DYNAMIC(CUnZipStep4Dlg, CGuideStepDlg)

BEGIN_MESSAGE_MAP(CUnZipStep4Dlg, CGuideStepDlg)
    ON_BN_CLICKED(IDC_UNZIP_TREE, OnToggleTree)
    ON_BN_CLICKED(IDC_UNZIP_TREE_TEXT, OnToggleTree)
    ON_BN_CLICKED(IDC_UNZIP_PASSWORD, OnPassword)
    ON_BN_CLICKED(IDC_UNZIP_MORE, OnMoreOptions)
    ON_BN_CLICKED(IDC_STEP_NEXT, OnUnZip)
    ON_BN_CLICKED(IDC_STEP_HELP, OnHelpButton)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

namespace
{
// The order matters: DDX_CBIndex stores the index in this list as m_unzipOperation, so 0 is the
// first text and 2 the last.
const char* const kOperations[] = {
    "UnZip new files (replace matching files in target)",
    "UnZip new files (replace older files in target)",
    "Replace older files in target only",
};

std::mutex g_hookMutex;
CUnZipStep4Dlg::OptionsHook g_optionsHook;
}

CUnZipStep4Dlg::OptionsHook CUnZipStep4Dlg::SetOptionsHook(OptionsHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    // After the swap the parameter holds the former hook, which is returned so that the caller can
    // put it back.
    std::swap(g_optionsHook, hook);
    return hook;
}

void CUnZipStep4Dlg::CLatchButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    // The pressed state is added to a copy, so the structure that Windows passed in stays
    // unchanged.
    DRAWITEMSTRUCT shown = *item;
    if (m_pLatch == nullptr || *m_pLatch)
        shown.itemState |= ODS_SELECTED;
    CBitmapButtonSysClr::DrawItem(&shown);
}

CUnZipStep4Dlg::CUnZipStep4Dlg(CWnd* parent) : CGuideStepDlg(IDD_UNZIP_STEP4, parent)
{
    // Both buttons point at the same flag and so cannot disagree. The password button gets no
    // latch and is therefore drawn pressed all the time.
    m_treeButton.m_pLatch = &g_ZipObject.m_rebuildTree;
    m_treeTextButton.m_pLatch = &g_ZipObject.m_rebuildTree;
}

void CUnZipStep4Dlg::DoDataExchange(CDataExchange* exchange)
{
    CGuideStepDlg::DoDataExchange(exchange);
    CZipObject& z = g_ZipObject;
    DDX_CBIndex(exchange, IDC_UNZIP_OPERATION, z.m_unzipOperation);
    DDX_Text(exchange, IDC_UNZIP_SUMMARY, z.m_nameSummary);
    DDX_Text(exchange, IDC_UNZIP_TARGET, z.m_stepStrings[0]);
}

BOOL CUnZipStep4Dlg::OnInitDialog()
{
    CGuideStepDlg::OnInitDialog();
    if (HWND combo = ::GetDlgItem(m_hWnd, IDC_UNZIP_OPERATION)) {
        ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
        for (const char* text : kOperations)
            ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    // A stored value outside the list, such as 5, would select no entry, so it falls back to 0.
    if (g_ZipObject.m_unzipOperation < 0 || g_ZipObject.m_unzipOperation > 2)
        g_ZipObject.m_unzipOperation = 0;
    m_picture.Attach(IDC_STEP_PICTURE, this);
    m_helpButton.AutoLoad(IDC_STEP_HELP, this);
    m_treeButton.AutoLoad(IDC_UNZIP_TREE, this);
    m_treeTextButton.AutoLoad(IDC_UNZIP_TREE_TEXT, this);
    m_passwordButton.AutoLoad(IDC_UNZIP_PASSWORD, this);
    // A second transfer is needed because the combo box had no entries to select when the base
    // class ran.
    UpdateData(FALSE);
    if (CWnd* unzip = GetDlgItem(IDC_STEP_NEXT))
        GotoDlgCtrl(unzip);
    CenterOverPreviousStep();
    return FALSE;
}

void CUnZipStep4Dlg::OnToggleTree()
{
    g_ZipObject.m_rebuildTree = g_ZipObject.m_rebuildTree ? FALSE : TRUE;
    // The flag change alone repaints nothing; both buttons must be told to draw their new state.
    m_treeButton.Invalidate();
    m_treeTextButton.Invalidate();
}

void CUnZipStep4Dlg::OnPassword()
{
    CUnZipPasswordDlg prompt(this);
    prompt.m_pOwnerWnd = this;
    prompt.DoModalEx();
    m_passwordButton.Invalidate();
}

void CUnZipStep4Dlg::OnMoreOptions()
{
    // Edits are saved before the sheet opens, so it starts from current values. The transfer back
    // afterwards shows what the sheet has changed in the same record.
    UpdateData(TRUE);
    OptionsHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        // The hook is copied under the lock and called outside it, so the mutex is not held while
        // a modal sheet is open and the hook itself may call SetOptionsHook.
        hook = g_optionsHook;
    }
    if (hook)
        hook(this);
    UpdateData(FALSE);
}

void CUnZipStep4Dlg::OnUnZip()
{
    UpdateData(TRUE);
    CUnZipProgressDlg next(IDD_UNZIP_PROGRESS, this);
    RunStep(next);
}

void CUnZipStep4Dlg::OnHelpButton()
{
    AppServices::ShowHelp("UnZip Step 4");
}

LRESULT CUnZipStep4Dlg::OnCommandHelp(WPARAM, LPARAM)
{
    AppServices::ShowHelp("UnZip Step 4");
    return TRUE;
}

/*
 * Lets the user choose archive members by picking rows or by typing a name or mask, and marks them
 * in the current document for step 3. m_nTyped decides which input counts: the list handler sets
 * it to 0, and entering the edit sets it back to 1. Text written by the program goes through
 * SetEditQuietly, so it is not handled as the user's typing. OnNextClicked clears old marks, calls
 * MarkSelection and then runs the next step.
 */
#include "operations/guides/SelectFilesDlg.h"

#include "app/base/AppServices.h"
#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"
#include "operations/guides/BrowseDlgRes.h"
#include "operations/guides/UnZipGuideRes.h"
#include "operations/guides/UnZipGuideRules.h"
#include "operations/guides/UnZipStep3Dlg.h"

#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CSelectFilesDlg, CGuideStepDlg)

BEGIN_MESSAGE_MAP(CSelectFilesDlg, CGuideStepDlg)
    ON_LBN_SELCHANGE(IDC_UNZIP_MEMBERS, OnMembersSelChange)
    ON_EN_SETFOCUS(IDC_BROWSE_NAME, OnEditFocus)
    ON_EN_UPDATE(IDC_BROWSE_NAME, OnEditUpdate)
    ON_BN_CLICKED(IDC_STEP_NEXT, OnNextClicked)
    ON_BN_CLICKED(IDC_STEP_HELP, OnHelpButton)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

namespace
{
constexpr char kAllMembers[] = "*.*";

// The selected rows of a multiple-selection list, in list order.
std::vector<int> SelectedRows(CListBox& list)
{
    // The count is negative for an error, so the test also keeps a bad size away from the vector.
    const int count = list.GetSelCount();
    if (count <= 0)
        return {};
    std::vector<int> rows(count);
    const int got = list.GetSelItems(count, rows.data());
    rows.resize(got > 0 ? got : 0);
    return rows;
}
}

CSelectFilesDlg::CSelectFilesDlg(CWnd* parent) : CGuideStepDlg(IDD_SELECT_FILES, parent) {}

void CSelectFilesDlg::SetEditQuietly(const char* text)
{
    // Setting the text sends EN_UPDATE at once, and the flag makes OnEditUpdate ignore it. The
    // Next button is therefore updated here.
    m_bQuietEdit = true;
    SetDlgItemText(IDC_BROWSE_NAME, text);
    m_bQuietEdit = false;
    if (CWnd* next = GetDlgItem(IDC_STEP_NEXT))
        next->EnableWindow(*text != 0);
}

BOOL CSelectFilesDlg::OnInitDialog()
{
    CGuideStepDlg::OnInitDialog();
    m_strText = kAllMembers;
    // The dialog opens as if "*.*" had been typed, so pressing Next straight away selects by that
    // mask.
    m_nTyped = 1;
    SetEditQuietly(m_strText);
    m_members.Attach(IDC_UNZIP_MEMBERS, this, g_ZipObject.m_pCurrentDocument, 0, kAllMembers);
    m_picture.Attach(IDC_STEP_PICTURE, this);
    m_helpButton.AutoLoad(IDC_STEP_HELP, this);
    CenterOverPreviousStep();
    return TRUE;
}

void CSelectFilesDlg::OnMembersSelChange()
{
    std::vector<std::string> names;
    for (int row : SelectedRows(m_members))
        names.emplace_back(m_members.GetItemName(m_members.GetItemData(row)).GetString());
    // This text is for display and may be cut short with "..."; MarkSelection reads the list rows
    // instead while m_nTyped is 0.
    m_strText = PickedMembersText(names).c_str();
    m_nTyped = 0;
    SetEditQuietly(m_strText);
}

void CSelectFilesDlg::OnEditFocus()
{
    // Typed text survives a return to the edit; only names written from the list are cleared.
    if (m_nTyped != 0)
        return;
    m_strText.Empty();
    m_nTyped = 1;
    SetEditQuietly("");
    // An index of -1 addresses all rows, so the whole selection is removed.
    if (m_members.m_hWnd != nullptr)
        m_members.SetSel(-1, FALSE);
}

void CSelectFilesDlg::OnEditUpdate()
{
    if (m_bQuietEdit)
        return;
    if (CWnd* next = GetDlgItem(IDC_STEP_NEXT))
        next->EnableWindow(GetDlgItem(IDC_BROWSE_NAME)->GetWindowTextLength() != 0);
}

int CSelectFilesDlg::MarkSelection(int continued)
{
    CZipObject& z = g_ZipObject;
    CZipDoc* doc = z.m_pCurrentDocument;
    if (doc == nullptr)
        return 1;
    // With continued set, the summary is kept and new names are added to it.
    if (continued == 0) {
        z.m_nameSummary.Empty();
        z.m_summaryLength = 0;
        z.m_rebuildTree = TRUE;
        z.m_subfoldersUnzip = TRUE;
    }
    // The typed path returns 0 even if the mask matches no member; 1 means only that there is no
    // document.
    if (m_nTyped != 0) {
        char mask[MAX_PATH] = {};
        ::GetDlgItemTextA(m_hWnd, IDC_BROWSE_NAME, mask, MAX_PATH);
        z.AddToNameSummary(mask);
        doc->SelectByMask(mask);
        return 0;
    }
    for (int row : SelectedRows(m_members)) {
        const int member = static_cast<int>(m_members.GetItemData(row));
        // Item data serves as an index into m_pMembers, so a negative value must not get that far.
        if (member < 0)
            continue;
        z.AddToNameSummary(m_members.GetItemName(static_cast<DWORD_PTR>(member)));
        doc->m_pMembers[member].mark = MM_SELECTED;
    }
    return 0;
}

void CSelectFilesDlg::OnNextClicked()
{
    // MarkSelection only adds marks, so those from an earlier pass, after Back for instance, have
    // to go first.
    if (CZipDoc* doc = g_ZipObject.m_pCurrentDocument)
        doc->ClearSelection();
    if (MarkSelection(0) == 1)
        return;
    CUnZipStep3Dlg next(this);
    RunStep(next);
}

void CSelectFilesDlg::OnHelpButton()
{
    AppServices::ShowHelp("Zip Browse");
}

LRESULT CSelectFilesDlg::OnCommandHelp(WPARAM, LPARAM)
{
    AppServices::ShowHelp("Zip Browse");
    return TRUE;
}

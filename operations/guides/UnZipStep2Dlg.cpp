/*
 * Turns one of three radio choices into marked members of the current document, then runs the next
 * step. All members and members by name share one path: a mask goes to MarkByMask, which marks the
 * matches and starts the job's name summary. The selection choice lets the source view mark its
 * members instead. In both paths OnNextClicked clears the document's old marks first, so that an
 * earlier pass through this step adds nothing to the new job.
 */
#include "operations/guides/UnZipStep2Dlg.h"

#include "app/base/AppServices.h"
#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"
#include "operations/ArchiveActionRequest.h"
#include "operations/GuideMode.h"
#include "operations/guides/SelectFilesDlg.h"
#include "operations/guides/UnZipGuideRes.h"
#include "operations/guides/UnZipStep3Dlg.h"
#include "operations/guides/UnZipStep4Dlg.h"

IMPLEMENT_DYNAMIC(CUnZipStep2Dlg, CGuideStepDlg)

BEGIN_MESSAGE_MAP(CUnZipStep2Dlg, CGuideStepDlg)
    ON_BN_CLICKED(IDC_UNZIP_ALL, OnAllOrSelected)
    ON_BN_CLICKED(IDC_UNZIP_SELECTED, OnAllOrSelected)
    ON_BN_CLICKED(IDC_UNZIP_BY_NAME, OnByName)
    ON_EN_UPDATE(IDC_UNZIP_MASK, OnMaskUpdate)
    ON_BN_CLICKED(IDC_UNZIP_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_STEP_NEXT, OnNextClicked)
    ON_BN_CLICKED(IDC_STEP_HELP, OnHelpButton)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

namespace
{
constexpr char kAllFiles[] = "All Files";
}

CUnZipStep2Dlg::CUnZipStep2Dlg(CWnd* parent) : CGuideStepDlg(IDD_UNZIP_STEP2, parent) {}

void CUnZipStep2Dlg::DoDataExchange(CDataExchange* exchange)
{
    CGuideStepDlg::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_UNZIP_MASK, m_strMask);
}

BOOL CUnZipStep2Dlg::OnInitDialog()
{
    CGuideStepDlg::OnInitDialog();
    CWnd* mask = GetDlgItem(IDC_UNZIP_MASK);
    if (mask != nullptr) {
        // The edit holds no more than a mask may have.
        mask->SendMessage(EM_LIMITTEXT, 255);
        // Changing the text can raise the edit's update notice; OnMaskUpdate ignores it because
        // m_bReady is still false here.
        mask->SetWindowText("");
        mask->EnableWindow(FALSE);
    }
    // The selection is offered only when the step was started from a view that has members
    // selected, not from step 1, where no view stands behind the archive.
    const bool selection = m_nFromStep1 == 0 && m_pSourceView != nullptr && m_pSourceView->GetSelectedCount() > 0;
    if (CWnd* selected = GetDlgItem(IDC_UNZIP_SELECTED))
        selected->ShowWindow(selection ? SW_SHOW : SW_HIDE);
    const int on = selection ? IDC_UNZIP_SELECTED : IDC_UNZIP_ALL;
    CheckRadioButton(IDC_UNZIP_ALL, IDC_UNZIP_BY_NAME, on);
    m_picture.Attach(IDC_STEP_PICTURE, this);
    m_helpButton.AutoLoad(IDC_STEP_HELP, this);
    CenterOverPreviousStep();
    m_bReady = true;
    UpdateNextRule();
    if (CWnd* button = GetDlgItem(on))
        GotoDlgCtrl(button);
    return FALSE;
}

int CUnZipStep2Dlg::CheckedChoice() const
{
    return GetCheckedRadioButton(IDC_UNZIP_ALL, IDC_UNZIP_BY_NAME);
}

void CUnZipStep2Dlg::UpdateNextRule()
{
    // Reads the edit into m_strMask first, since the rule below tests the member and not the
    // control.
    UpdateData(TRUE);
    bool enable = true;
    if (CheckedChoice() == IDC_UNZIP_BY_NAME)
        enable = !m_strMask.IsEmpty();
    if (CWnd* next = GetDlgItem(IDC_STEP_NEXT))
        next->EnableWindow(enable);
}

void CUnZipStep2Dlg::OnAllOrSelected()
{
    if (CWnd* mask = GetDlgItem(IDC_UNZIP_MASK))
        mask->EnableWindow(FALSE);
    UpdateNextRule();
}

void CUnZipStep2Dlg::OnByName()
{
    if (CWnd* mask = GetDlgItem(IDC_UNZIP_MASK)) {
        mask->EnableWindow(TRUE);
        GotoDlgCtrl(mask);
    }
    UpdateNextRule();
}

void CUnZipStep2Dlg::OnMaskUpdate()
{
    if (m_bReady)
        UpdateNextRule();
}

void CUnZipStep2Dlg::OnBrowse()
{
    CSelectFilesDlg next(this);
    RunStep(next);
}

int CUnZipStep2Dlg::MarkByMask(int continued)
{
    CZipObject& z = g_ZipObject;
    // A fresh run (0) empties the summary and turns the folder options back on. A nonzero value
    // keeps them, so that a further mask is added to the names already listed.
    if (continued == 0) {
        z.m_nameSummary.Empty();
        z.m_summaryLength = 0;
        z.m_rebuildTree = TRUE;
        z.m_subfoldersUnzip = TRUE;
    }
    // CompareNoCase gives 0 for equal texts, so "All Files", also when typed as "all files",
    // becomes "*.*", while "*.txt" is passed on as it stands.
    const char* mask = m_strMask.CompareNoCase(kAllFiles) != 0 ? static_cast<const char*>(m_strMask) : "*.*";
    z.AddToNameSummary(mask);
    if (CZipDoc* doc = z.m_pCurrentDocument)
        doc->SelectByMask(mask);
    return 0;
}

void CUnZipStep2Dlg::OnNextClicked()
{
    UpdateData(TRUE);
    CZipDoc* doc = g_ZipObject.m_pCurrentDocument;
    const int choice = CheckedChoice();
    if (choice == IDC_UNZIP_SELECTED) {
        if (doc != nullptr)
            doc->ClearSelection();
        // The view marks its members after the clear; in the other order the clear would wipe
        // them. This path does not pass through MarkByMask, which therefore resets neither the
        // summary nor the folder options.
        if (m_pSourceView != nullptr) {
            m_pSourceView->SelectMembersForAction();
            CUnZipStep3Dlg next(this);
            RunStep(next);
        }
    } else {
        // Replaces whatever the disabled edit still holds, so a mask typed before switching back
        // to all members has no effect.
        if (choice == IDC_UNZIP_ALL)
            m_strMask = kAllFiles;
        if (!m_strMask.IsEmpty()) {
            if (doc != nullptr)
                doc->ClearSelection();
            if (MarkByMask(0) == 0) {
                // The destination step belongs to the UnZip Guide; in other modes the options step
                // follows directly.
                if (GuideMode == kGuideUnZip) {
                    CUnZipStep3Dlg next(this);
                    RunStep(next);
                } else {
                    CUnZipStep4Dlg next(this);
                    RunStep(next);
                }
            }
        }
    }
}

void CUnZipStep2Dlg::OnHelpButton()
{
    AppServices::ShowHelp("UnZip Step 2");
}

LRESULT CUnZipStep2Dlg::OnCommandHelp(WPARAM, LPARAM)
{
    AppServices::ShowHelp("UnZip Step 2");
    return TRUE;
}

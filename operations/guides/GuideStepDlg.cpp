/*
 * Links modal dialogs into a chain through m_pPreviousStep: RunStep sets the link before the modal
 * run, OnShowWindow uses it to hide the earlier window, and OnBack or RunStep shows that window
 * again. End codes travel back through the nested RunStep calls, each of which decides whether its
 * own dialog reappears or ends as well.
 */
#include "operations/guides/GuideStepDlg.h"

IMPLEMENT_DYNAMIC(CGuideStepDlg, CAppDialog)

BEGIN_MESSAGE_MAP(CGuideStepDlg, CAppDialog)
    ON_BN_CLICKED(IDC_STEP_BACK, OnBack)
    ON_BN_CLICKED(IDC_STEP_CANCEL, OnStepCancel)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CGuideStepDlg::CGuideStepDlg(UINT templateId, CWnd* parent) : CAppDialog(templateId, parent)
{
    g_bSkipActivation = 1;
}

INT_PTR CGuideStepDlg::RunStep(CAppDialog& next)
{
    next.m_pPreviousStep = this;
    next.m_pOwnerWnd = this;
    const INT_PTR code = next.DoModalEx();
    switch (code) {
    case IDCANCEL:
    case STEP_BACK:
        ShowWindow(SW_SHOWNORMAL);
        break;
    case STEP_DONE:
    case STEP_CANCELLED:
        // A 1071 from a third step ends the second here; the first step's RunStep then receives
        // 1071 in turn and ends the first.
        EndDialog(static_cast<int>(code));
        break;
    default:
        break;
    }
    return code;
}

void CGuideStepDlg::ShowPreviousStep()
{
    // The previous step's object can exist without a window, so the handle is tested as well as
    // the pointer.
    if (m_pPreviousStep != nullptr && ::IsWindow(m_pPreviousStep->m_hWnd))
        m_pPreviousStep->ShowWindow(SW_SHOWNORMAL);
}

void CGuideStepDlg::CenterOverPreviousStep()
{
    if (m_pPreviousStep != nullptr && ::IsWindow(m_pPreviousStep->m_hWnd))
        CenterWindow(m_pPreviousStep);
    else
        CenterWindow();
}

void CGuideStepDlg::OnBack()
{
    UpdateData(TRUE);
    ShowPreviousStep();
    EndDialog(STEP_BACK);
}

void CGuideStepDlg::OnStepCancel()
{
    EndDialog(STEP_CANCELLED);
}

void CGuideStepDlg::OnShowWindow(BOOL show, UINT status)
{
    CAppDialog::OnShowWindow(show, status);
    if (!show)
        return;
    if (m_pPreviousStep != nullptr && ::IsWindow(m_pPreviousStep->m_hWnd))
        m_pPreviousStep->ShowWindow(SW_HIDE);
    else if (m_bHideBackWithoutPrevious)
        if (CWnd* back = GetDlgItem(IDC_STEP_BACK))
            back->ShowWindow(SW_HIDE);
}

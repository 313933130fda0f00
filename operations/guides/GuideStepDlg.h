// CGuideStepDlg: one step of a guide (the Zip Guide, the UnZip Guide, the
// Keenpack dialogs). Steps chain modally, each on its caller's stack:
//
//   - A step runs the next one with RunStep(next): the next step gets this
//     one as its previous step and owner and runs through DoModalEx.
//   - A step that is shown hides its previous step, so that only the newest
//     step of a chain is seen; the hidden ones keep their state (a browse
//     list stays as it was left).
//   - Back (1050): data from the controls, the previous step shown again
//     (normal show), end with 1050. Cancel (1071): end with 1071. Escape and
//     the close box: the framework's cancel, end code 2. A step whose work is
//     done ends with 102 (STEP_DONE) or 1071, as it decides.
//   - RunStep acts on the next step's end code before returning it: 2 and
//     1050 show this step again (the caller may also move the focus); 102
//     and 1071 end this step with the same code, so that they close the
//     whole chain back to the code that started the guide, which sees 102
//     (done) or 1071 (cancelled). Any other code changes nothing.
//   - A step without a previous step hides its own Back button, unless
//     m_bHideBackWithoutPrevious is cleared (the browse steps that begin a
//     chain carry a hidden Back in their templates instead).
//
// The code that starts a guide sets the settings record's job fields and
// GuideMode, runs the first step with DoModalEx and reads nothing back but
// the end code.
//
// A step derives from this class, keeps its own handlers for its other
// items and calls RunStep from its Next handler:
//
//     void CMyStep1Dlg::OnNext()
//     {
//         UpdateData(TRUE);
//         CMyStep2Dlg next(this);
//         if (RunStep(next) == 2)
//             GotoDlgCtrl(GetDlgItem(IDC_MY_EDIT));
//     }
#pragma once

#include "app/base/AppDialog.h"
#include "operations/guides/GuideStepRes.h"

class CGuideStepDlg : public CAppDialog
{
    DECLARE_DYNAMIC(CGuideStepDlg)
public:
    // Sets the activation-skip flag, as every dialog of the guides does.
    CGuideStepDlg(UINT templateId, CWnd* parent = nullptr);

    // Runs next as the following step and acts on its end code (above);
    // returns the code (-1 when next could not be made).
    INT_PTR RunStep(CAppDialog& next);

    BOOL m_bHideBackWithoutPrevious = TRUE;

protected:
    // Shows the previous step again, when there is one.
    void ShowPreviousStep();
    // Centres over the previous step, else over the owner.
    void CenterOverPreviousStep();

    void OnBack();
    void OnStepCancel();
    void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()
};

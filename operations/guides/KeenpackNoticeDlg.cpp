/*
 * Shows two texts and ends through Stop, whether by timer, Cancel or Enter. The end code is
 * IDC_STEP_CANCEL each time, so the outcome is carried by the global ResultCode, which
 * OnInitDialog presets to kResultOk. ShowKeenpackNotice fills in the texts, chooses the modal loop
 * and returns that global.
 */
#include "operations/guides/KeenpackNoticeDlg.h"

#include "engine/compressor/CompressorIo.h"
#include "engine/job/ResultCode.h"
#include "framework/PromptSeam.h"
#include "operations/guides/GuideStepRes.h"

#include <string>

IMPLEMENT_DYNAMIC(CKeenpackNoticeDlg, CProgressBaseDlg)

BEGIN_MESSAGE_MAP(CKeenpackNoticeDlg, CProgressBaseDlg)
    ON_BN_CLICKED(IDC_STEP_CANCEL, OnCancel)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CKeenpackNoticeDlg::CKeenpackNoticeDlg(CWnd* parent) : CProgressBaseDlg(IDD_KEENPACK_NOTICE, parent)
{
}

BOOL CKeenpackNoticeDlg::OnInitDialog()
{
    // Nothing runs here: the progress base's operation start is left out.
    CDialog::OnInitDialog();
    ResultCode = kResultOk;
    g_CompressorIo.m_abort = false;
    SetDlgItemText(IDC_KEENPACK_NOTICE_GROUP, m_strFirstText);
    SetDlgItemText(IDC_KEENPACK_NOTICE_TEXT, m_strSecondText);
    if (GetDlgItem(IDC_STEP_PICTURE) != nullptr)
        m_picture.Attach(IDC_STEP_PICTURE, this);
    // SetTimer gives 0 on failure; the notice then stays open until the user closes it.
    m_nNoticeTimer = static_cast<int>(SetTimer(kTimerId, kShowMs, nullptr));
    CenterWindow();
    return TRUE;
}

// The one way out for the timer and the user. The stored timer value serves only as a flag, since
// the timer is killed by its id, and clearing it keeps a second call from killing it again.
// kResultOk leaves ResultCode as it stands.
void CKeenpackNoticeDlg::Stop(int result)
{
    if (m_nNoticeTimer != 0)
        KillTimer(kTimerId);
    m_nNoticeTimer = 0;
    if (result != kResultOk)
        ResultCode = result;
    EndDialog(IDC_STEP_CANCEL);
}

void CKeenpackNoticeDlg::OnTimer(UINT_PTR id)
{
    if (id == kTimerId)
        Stop(kResultOk);
}

void CKeenpackNoticeDlg::OnCancel()
{
    Stop(kResultCancelled);
}

// Enter on the default button is a Cancel as well: the notice has no OK.
void CKeenpackNoticeDlg::OnOK()
{
    Stop(kResultCancelled);
}

bool CKeenpackNoticeDlg::DescribePrompt(PromptRequest& request) const
{
    request.kind = "keenpack-notice";
    request.caption = "Keenpack Notice";
    request.text = std::string(m_strFirstText.GetString()) + "\n" + m_strSecondText.GetString();
    return true;
}

// OK stands for the notice closing by itself; a cancel stops the batch.
INT_PTR CKeenpackNoticeDlg::TakeScriptedAnswer(const PromptAnswer& answer)
{
    ResultCode = answer.code == IDOK ? kResultOk : kResultCancelled;
    return IDC_STEP_CANCEL;
}

// The lambda holds the real modal run and stores its end code in code, which stays 0 if the lambda
// is not called.
INT_PTR CKeenpackNoticeDlg::DoModalPlain()
{
    PromptRequest request;
    DescribePrompt(request);
    request.owner = m_pOwnerWnd != nullptr ? m_pOwnerWnd->m_hWnd : nullptr;
    request.templateId = IDD_KEENPACK_NOTICE;
    INT_PTR code = 0;
    const PromptAnswer answer = CPromptSeam::Ask(request, [this, &code] {
        code = DoModal();
        return PromptAnswer{static_cast<int>(code), {}};
    });
    // A scripted answer still has to be turned into a ResultCode; in a real run the dialog's
    // handlers have set it.
    return CPromptSeam::IsScripted() ? TakeScriptedAnswer(answer) : code;
}

int ShowKeenpackNotice(CWnd* owner, const char* path, const char* text, bool plainLoop)
{
    CKeenpackNoticeDlg notice(owner);
    notice.m_pOwnerWnd = owner;
    notice.m_strFirstText = path;
    notice.m_strSecondText = text;
    if (plainLoop)
        notice.DoModalPlain();
    else
        notice.DoModalEx();
    // The end code is dropped above because it is the same for a timed close and a cancel.
    return ResultCode;
}

// CKeenpackNoticeDlg: "Keenpack Notice" (template 546), the small notice of
// a Keenpack update that had nothing to do: the archive path as the group
// box's caption, the reason below it. It closes itself after two seconds
// with 1071 and ResultCode 0, so that a batch of archives goes on; Cancel,
// Escape or the close box end it with 1071 and ResultCode 1, which stops
// the batch. The caller sets both texts before the run.
#pragma once

#include "operations/ProgressBaseDlg.h"
#include "operations/guides/KeenpackRes.h"
#include "operations/guides/PictureControl.h"

class CKeenpackNoticeDlg : public CProgressBaseDlg
{
    DECLARE_DYNAMIC(CKeenpackNoticeDlg)
public:
    explicit CKeenpackNoticeDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;

    static constexpr UINT_PTR kTimerId = 7;
    static constexpr UINT kShowMs = 2000;

    CString m_strFirstText;
    CString m_strSecondText;
    CPictureControl m_picture;
    int m_nNoticeTimer = 0;

    // The scripted answer or the framework's plain modal run.
    INT_PTR DoModalPlain();

protected:
    // A scripted run sees the notice as one text: the path, a line break,
    // the reason.
    bool DescribePrompt(PromptRequest& request) const override;
    INT_PTR TakeScriptedAnswer(const PromptAnswer& answer) override;

    void Stop(int result);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()
};

// Runs the notice over owner (nullptr: the program's top window) with the
// archive path and the reason; the ResultCode it leaves (1: stop the batch).
// plainLoop: the framework's own modal loop, which disables no other
// window (the update check, which also runs on the DDE thread).
int ShowKeenpackNotice(CWnd* owner, const char* path, const char* text, bool plainLoop = false);

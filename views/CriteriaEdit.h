// CCriteriaEdit: the Finder's criteria edit in its tool bar. Enter and Tab
// ask the owner (the Finder frame) to commit; leaving the edit with text
// asks it too; taking the focus selects the whole text. Enter, Tab and
// Delete reach the edit before any accelerator, and a click into the edit
// while it lacks the focus only gives it the focus.
#pragma once

#include "framework/Edit.h"

// lParam of the commit request sent when the edit loses the focus.
constexpr long kCommitOnFocusLoss = 1;

class CCriteriaEdit : public CEdit
{
    DECLARE_DYNAMIC(CCriteriaEdit)
public:
    CCriteriaEdit();

    // The docked list that held the keys gives them up and repaints.
    virtual void ReleaseKeyTarget();
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    DECLARE_MESSAGE_MAP()
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
};

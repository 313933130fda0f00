/*
 * Steers keys, clicks and focus changes of an edit so that its owner learns when to commit the
 * text. PreTranslateMessage sees messages first and hands chosen keys straight to OnKeyDown, which
 * turns Enter and Tab into a posted request. Gaining the focus takes the keys away from the
 * current key target, and losing it sends a commit request.
 */
#include "views/CriteriaEdit.h"

#include "app/base/ProgramMessages.h"
#include "framework/MessageMap.h"
#include "views/CommonView.h"
#include "views/ViewServices.h"

IMPLEMENT_DYNAMIC(CCriteriaEdit, CEdit)

BEGIN_MESSAGE_MAP(CCriteriaEdit, CEdit)
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CCriteriaEdit::CCriteriaEdit() = default;

void CCriteriaEdit::ReleaseKeyTarget()
{
    CWnd* target = ViewServices().KeyTarget();
    if (target == nullptr)
        return;
    // Cleared before the repaint, so a view that asks for the key target while painting no longer
    // finds itself.
    ViewServices().ClearKeyTarget();
    if (auto* view = dynamic_cast<CCommonView*>(target))
        view->RepaintSelection();
}

BOOL CCriteriaEdit::PreTranslateMessage(MSG* msg)
{
    if (msg->hwnd != m_hWnd)
        return CEdit::PreTranslateMessage(msg);
    if (msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_RETURN || msg->wParam == VK_TAB || msg->wParam == VK_DELETE)) {
        ::DispatchMessageA(msg);
        // TRUE ends the handling here, so neither accelerators nor TranslateMessage see the key.
        return TRUE;
    }
    if (msg->message == WM_LBUTTONDOWN && ::GetFocus() != m_hWnd) {
        // The press only brings the focus, which selects the whole text.
        SetFocus();
        return TRUE;
    }
    return CEdit::PreTranslateMessage(msg);
}

void CCriteriaEdit::OnKeyDown(UINT key, UINT, UINT)
{
    if (key == VK_RETURN || key == VK_TAB) {
        // Posted, so this key handler finishes before the owner acts; key tells it Enter from Tab.
        if (CWnd* owner = GetOwner())
            owner->PostMessage(WM_COMMITCRITERIA, key);
        return;
    }
    Default();
}

void CCriteriaEdit::OnSetFocus(CWnd*)
{
    Default();
    SetSel(0, -1);
    ReleaseKeyTarget();
}

void CCriteriaEdit::OnKillFocus(CWnd*)
{
    // Sent, not posted: the owner has dealt with the text before the default focus handling runs.
    // An empty edit asks for nothing.
    if (::GetWindowTextLengthA(m_hWnd) > 0)
        if (CWnd* owner = GetOwner())
            owner->SendMessage(WM_COMMITCRITERIA, VK_RETURN, kCommitOnFocusLoss);
    Default();
}

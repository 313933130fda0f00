/*
 * Sits between the views and the window around it: two messages are passed up to the parent frame
 * and its answer is handed back, five others end here with 0.
 */
#include "views/ExplorerSubFrame.h"

#include "app/base/ProgramMessages.h"
#include "engine/archive/ArchiveMessages.h"

IMPLEMENT_DYNCREATE(CExplorerSubFrame, CSplitterSubFrame)

BEGIN_MESSAGE_MAP(CExplorerSubFrame, CSplitterSubFrame)
    ON_WM_CREATE()
    ON_MESSAGE(WM_OPENITEM, OnOpenItem)
    ON_MESSAGE(WM_CAPTIONTEXT, OnCaptionText)
    ON_MESSAGE(WM_FOCUSFOLDER, OnAnswerZero)
    ON_MESSAGE(WM_COLUMNWIDTHS, OnAnswerZero)
    ON_MESSAGE(WM_HEADERSCROLL, OnAnswerZero)
    ON_MESSAGE(WM_HEADERRESET, OnAnswerZero)
    ON_MESSAGE(WM_RESTOREINNAVIGATOR, OnAnswerZero)
END_MESSAGE_MAP()

CExplorerSubFrame::CExplorerSubFrame() = default;

CExplorerSubFrame::~CExplorerSubFrame() = default;

int CExplorerSubFrame::OnCreate(LPCREATESTRUCTA cs)
{
    SetWindowText("Vexlo");
    return CSplitterSubFrame::OnCreate(cs);
}

LRESULT CExplorerSubFrame::OnOpenItem(WPARAM wParam, LPARAM lParam)
{
    // Sent, not posted, so that the window's own result can go back to the sender; without a
    // parent frame the answer is 0.
    CFrameWnd* window = GetParentFrame();
    return window != nullptr ? window->SendMessage(WM_OPENITEM, wParam, lParam) : 0;
}

LRESULT CExplorerSubFrame::OnCaptionText(WPARAM wParam, LPARAM lParam)
{
    CFrameWnd* window = GetParentFrame();
    return window != nullptr ? window->SendMessage(WM_CAPTIONTEXT, wParam, lParam) : 0;
}

// One handler serves five messages, so it reads neither parameter.
LRESULT CExplorerSubFrame::OnAnswerZero(WPARAM, LPARAM)
{
    return 0;
}

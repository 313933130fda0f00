#include "app/controls/SplitTool.h"

#include "app/controls/HeaderBar.h"
#include "app/base/ProgramMessages.h"
#include "app/controls/SplitLayout.h"
#include "framework/FrameWnd.h"

IMPLEMENT_DYNAMIC(CSplitTool, CSplitterWnd)

BEGIN_MESSAGE_MAP(CSplitTool, CSplitterWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_MESSAGE(WM_COLUMNWIDTHS, OnForwardToFrame<WM_COLUMNWIDTHS>)
ON_MESSAGE(WM_HEADERSCROLL, OnForwardToFrame<WM_HEADERSCROLL>)
ON_MESSAGE(WM_HEADERRESET, OnForwardToFrame<WM_HEADERRESET>)
END_MESSAGE_MAP()

CSplitTool::CSplitTool()
{
    m_cxSplitter = m_cySplitter = 0;
    m_cxSplitterGap = m_cySplitterGap = 1;
}

BOOL CSplitTool::CreateBarPane(int row, int col, CHeaderBar* bar)
{
    if (bar == nullptr || !bar->Create(this, WS_CHILD | WS_VISIBLE | CBRS_BORDER_BOTTOM,
                                       static_cast<UINT>(IdFromRowCol(row, col))))
        return FALSE;
    if (CFrameWnd* frame = GetParentFrame())
        bar->SetOwner(frame);
    return TRUE;
}

void CSplitTool::RecalcLayout()
{
    if (m_hWnd != nullptr && m_nRows >= 2) {
        CRect inside = GetInsideRect();
        // Row 1 gets what row 0 leaves: the header bar's 23 pixels.
        m_rowInfo[0].nIdealSize = FilesRowHeight(inside.Height(), m_cySplitterGap);
        m_rowInfo[0].nMinSize = 0;
    }
    CSplitterWnd::RecalcLayout();
}

// Nothing of this splitter can be dragged or split.
void CSplitTool::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CSplitTool::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CSplitTool::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CSplitTool::OnMouseMove(UINT, CPoint)
{
    Default();
}

BOOL CSplitTool::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

template <UINT message>
LRESULT CSplitTool::OnForwardToFrame(WPARAM wParam, LPARAM lParam)
{
    // The files view in row 0 tells its parent about its columns: that is
    // this splitter, and the header bar belongs to the frame.
    CFrameWnd* frame = GetParentFrame();
    return frame != nullptr ? frame->SendMessage(message, wParam, lParam) : 0;
}

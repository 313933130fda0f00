// CCommonView: drop feedback while an OLE drag hovers over the view, the
// cursor over items, and opening items.
#include "views/CommonView.h"

#include "app/base/ProgramGlobals.h"
#include "framework/PromptSeam.h"

namespace
{
// Slots of the shared cursors (ProgramGlobals.h) for the open hand, the
// select area and the toggle area.
constexpr size_t kCursorLabel = 16;     // 384
constexpr size_t kCursorSelect = 17;    // 450
constexpr size_t kCursorToggle = 18;    // 457
}

// Drop feedback.

void CCommonView::DrawFeedbackFrame(const RECT& rect)
{
    // Draws straight onto the window outside WM_PAINT, so the frame stays until that area is
    // repainted; EraseFeedback does so by invalidating it.
    HDC dc = ::GetDC(m_hWnd);
    if (dc == nullptr)
        return;
    FrameRect(dc, &rect, FeedbackBrush());
    ::ReleaseDC(m_hWnd, dc);
}

void CCommonView::EraseFeedback()
{
    if (m_rcDropHighlight.IsRectEmpty())
        return;
    InvalidateRect(&m_rcDropHighlight, TRUE);
    // Repaints at once, so the old frame is gone before another is drawn.
    UpdateWindow();
    m_rcDropHighlight.SetRectEmpty();
}

BOOL CCommonView::OnDropTargetEnter(CPoint point)
{
    DisplayNode* node = HitTestNode(point);
    BOOL drawn = FALSE;
    if (node != nullptr) {
        EvaluateDropAt(node, point.x, point.y);
        CRect highlight;
        GetHighlightRect(&highlight, node->rect);
        DrawFeedbackFrame(highlight);
        drawn = TRUE;
    }
    // Runs with a null node as well, so overrides of EvaluateDropAt must accept one.
    EvaluateDropAt(node, point.x, point.y);
    // The record is left empty, so the first move with draw set over the same node sees a
    // difference, draws the frame again and records it.
    m_rcDropHighlight.SetRectEmpty();
    return drawn;
}

// The result tells whether a node lies under the point, not whether anything was drawn. Only a
// call with draw FALSE erases a frame; one with draw TRUE just overwrites the record. Going from
// one node to another therefore takes FALSE first, then TRUE.
BOOL CCommonView::OnDropTargetMove(CPoint point, BOOL draw)
{
    DisplayNode* node = HitTestNode(point);
    if (node != nullptr) {
        EvaluateDropAt(node, point.x, point.y);
        CRect highlight;
        GetHighlightRect(&highlight, node->rect);
        // An unchanged highlight is left alone, which avoids redrawing on each small movement.
        if (highlight != m_rcDropHighlight) {
            if (draw) {
                DrawFeedbackFrame(highlight);
                m_rcDropHighlight = highlight;
            } else {
                EraseFeedback();
            }
        }
        return TRUE;
    }
    if (!draw) {
        EraseFeedback();
    } else {
        EvaluateDropAt(nullptr, point.x, point.y);
        m_rcDropHighlight.SetRectEmpty();
    }
    return FALSE;
}

BOOL CCommonView::OnDropTargetLeave()
{
    EraseFeedback();
    return TRUE;
}

// The cursor.

BOOL CCommonView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (wnd == this && hitTest == HTCLIENT) {
        CPoint point;
        // WM_SETCURSOR carries no position, so the pointer is asked for directly.
        GetCursorPos(&point);
        ScreenToClient(&point);
        // The first area hit wins, in the order label, select, toggle; kSharedCursorCount stands
        // for "none" and fails the range check below.
        size_t slot = HitLabel(point.x, point.y) != nullptr        ? kCursorLabel
                      : HitSelectArea(point.x, point.y) != nullptr ? kCursorSelect
                      : HitToggleArea(point.x, point.y) != nullptr ? kCursorToggle
                                                                    : kSharedCursorCount;
        if (slot < kSharedCursorCount && g_hSharedCursors[slot] != nullptr) {
            ::SetCursor(g_hSharedCursors[slot]);
            // TRUE stops further processing, which could otherwise replace the cursor just set.
            return TRUE;
        }
    }
    return CView::OnSetCursor(wnd, hitTest, message);
}

// Opening.

BOOL CCommonView::ConfirmOpen()
{
    // Counts the selection, not the items about to open, so none or one selected passes without a
    // question.
    if (GetSelectedCount() <= 1)
        return TRUE;
    return CPromptSeam::MessageBox(m_hWnd, "Do you want to open multiple files ?", "Confirmation",
                                   MB_YESNO | MB_ICONWARNING) == IDYES;
}

void CCommonView::OpenSelection(int key)
{
    if (key == -1)
        return;
    if (ConfirmOpen())
        OpenItem(key);
}

void CCommonView::OpenAtPoint(int x, int y)
{
    DisplayNode* node = HitTestNode(CPoint(x, y));
    // A point off every node ends here before any question is asked.
    if (node != nullptr && ConfirmOpen())
        OpenItem(node->key);
}

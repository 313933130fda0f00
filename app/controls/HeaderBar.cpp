/*
 * Draws a tool bar as a row of column headings, each with its own width, that can scroll sideways.
 * The pane sizes run parallel to the bar's items by index, though their counts may differ.
 * Painting and hit testing both start from PanesLeft, so a heading is hit where it is drawn.
 */
#include "app/controls/HeaderBar.h"

#include "framework/DC.h"

#include <algorithm>
#include <new>

IMPLEMENT_DYNAMIC(CHeaderBar, COldToolBar)

CHeaderBar::CHeaderBar()
{
    m_cxDefaultGap = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
    // A column without a sort handler still looks like a column.
    m_bDisableIfNoHandler = FALSE;
}

void CHeaderBar::ScrollBy(int pixels)
{
    m_nScrollOffset += pixels;
    if (m_hWnd != nullptr) {
        // A positive amount moves the panes left. UpdateWindow repaints at once instead of waiting
        // for the queue.
        Invalidate();
        UpdateWindow();
    }
}

void CHeaderBar::ResetScroll()
{
    m_nScrollOffset = 0;
    if (m_hWnd != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

BOOL CHeaderBar::SetPaneSizes(int count, const SIZE* sizes)
{
    if (count < 0 || (count > 0 && sizes == nullptr))
        return FALSE;
    // Compared before the old sizes are overwritten. Only a new count or width asks for a repaint;
    // new heights alone are just stored.
    bool widthChanged = static_cast<size_t>(count) != m_paneSizes.size();
    for (int i = 0; i < count && !widthChanged; ++i)
        widthChanged = sizes[i].cx != m_paneSizes[i].cx;
    try {
        m_paneSizes.assign(sizes, sizes + count);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    if (widthChanged && m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

int CHeaderBar::PanesLeft() const
{
    CRect inside;
    GetClientRect(&inside);
    CalcInsideRect(inside, TRUE);
    // With the inside starting at 0 and an offset of 40, a pane 100 pixels along appears at 60.
    return inside.left - m_nScrollOffset;
}

void CHeaderBar::GetItemRect(int index, LPRECT rect) const
{
    if (index < 0 || index >= GetPaneCount()) {
        ::SetRectEmpty(rect);
        return;
    }
    CRect inside;
    GetClientRect(&inside);
    CalcInsideRect(inside, TRUE);
    const int left = PaneStart(m_paneSizes, index, PanesLeft());
    ::SetRect(rect, left, inside.top, left + m_paneSizes[index].cx, inside.top + m_paneSizes[index].cy);
}

int CHeaderBar::HitTest(CPoint point)
{
    CRect inside;
    GetClientRect(&inside);
    CalcInsideRect(inside, TRUE);
    const int hit = HitTestPanes(m_paneSizes, PanesLeft(), inside.top, point);
    // A pane without an item behind it counts as no hit.
    return hit < GetCount() ? hit : -1;
}

void CHeaderBar::OnUpdateCmdUI(CFrameWnd* target, BOOL)
{
    // The caller's flag is replaced by FALSE, so columns without a handler are not disabled.
    COldToolBar::OnUpdateCmdUI(target, FALSE);
}

void CHeaderBar::DoPaint(CDC* dc)
{
    CControlBar::DoPaint(dc);
    if (m_hbmImageWell == nullptr)
        return;
    const CSize button = m_sizeButton;
    // The smaller count keeps both m_items and m_paneSizes within range.
    const int panes = std::min(GetCount(), GetPaneCount());
    for (int i = 0; i < panes; ++i) {
        const ToolItem& item = m_items[i];
        if (item.style & TBBS_SEPARATOR)
            continue;
        CRect rect;
        GetItemRect(i, &rect);
        if (!dc->RectVisible(&rect))
            continue;
        // Each pane is drawn as a button of its own size.
        m_sizeButton = m_paneSizes[i];
        // EndDrawButton may follow only a successful PrepareDrawButton.
        if (PrepareDrawButton()) {
            DrawButton(dc, rect.left, rect.top, item.image, item.style);
            EndDrawButton();
        }
    }
    // The loop overwrote the shared button size, so the bar's own value goes back.
    m_sizeButton = button;
}

/*
 * Lays out child windows in a grid and lets the user drag the bars between them. CreateStatic
 * fixes the grid; panes are ordinary children whose control ids encode row and column.
 * RecalcLayout works out the current sizes and moves the panes, and painting, hit tests and
 * cursors derive their positions from those sizes. A drag goes from OnLButtonDown through
 * StartTracking and OnMouseMove to StopTracking, which stores new ideal sizes and lays out again,
 * or drops them on Escape or cancel.
 */
#include "framework/SplitterWnd.h"

#include "framework/ClientDC.h"
#include "framework/CreateContext.h"
#include "framework/FrameWnd.h"
#include "framework/PaintDC.h"
#include "framework/View.h"
#include "framework/WinApp.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd()
{
    // Done here while the size tables still exist, since messages sent during destruction may
    // reach handlers that read them.
    DestroyWindow();
}

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id)
{
    // Sixteen is the limit because IsChildPane splits a pane id into row and column by 16.
    ASSERT(rows >= 1 && rows <= 16 && cols >= 1 && cols <= 16);
    // The grid is set before CreateEx, because creating the window can send WM_SIZE, and the
    // layout reads these tables.
    m_nRows = rows;
    m_nCols = cols;
    m_rowInfo.assign(static_cast<size_t>(rows), SplitterPaneInfo{});
    m_colInfo.assign(static_cast<size_t>(cols), SplitterPaneInfo{});
    const char* className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    CRect rect;
    if (parent != nullptr)
        parent->GetClientRect(&rect);
    return CreateEx(0, className, nullptr, style | WS_CHILD | WS_CLIPCHILDREN, rect, parent, id);
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initSize,
                              CCreateContext* context)
{
    // The cell must be empty: lookup is by id, so a second pane with the same id could not be told
    // from the first.
    ASSERT(GetPane(row, col) == nullptr);
    // The size belongs to the whole column or row, so the last view created in it decides.
    m_colInfo[static_cast<size_t>(col)].nIdealSize = initSize.cx;
    m_rowInfo[static_cast<size_t>(row)].nIdealSize = initSize.cy;
    CObject* object = viewClass->CreateObject();
    auto* wnd = dynamic_cast<CWnd*>(object);
    // Reached both when the class has no factory, where deleting null does nothing, and when the
    // object is not a window.
    if (wnd == nullptr) {
        delete object;
        return FALSE;
    }
    CRect rect(CPoint(0, 0), initSize);
    // A view that fails to create deletes itself.
    if (!wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, this,
                     static_cast<UINT>(IdFromRowCol(row, col)), context))
        return FALSE;
    if (m_hWnd != nullptr)
        RecalcLayout();
    return TRUE;
}

void CSplitterWnd::DeleteView(int row, int col)
{
    CWnd* pane = GetPane(row, col);
    if (pane == nullptr)
        return;
    // The frame's active view goes to another pane.
    CFrameWnd* frame = GetParentFrame();
    if (frame != nullptr && frame->GetActiveView() == pane) {
        // Stays null when no other pane is a view.
        CView* other = nullptr;
        // Both loops test other, so the search stops at the first view in row order.
        for (int r = 0; r < m_nRows && other == nullptr; ++r)
            for (int c = 0; c < m_nCols && other == nullptr; ++c) {
                CWnd* candidate = GetPane(r, c);
                if (candidate != nullptr && candidate != pane && candidate->IsKindOf(RUNTIME_CLASS(CView)))
                    other = static_cast<CView*>(candidate);
            }
        frame->SetActiveView(other);
    }
    // Destroyed only after the frame has been given its new active view.
    pane->DestroyWindow();
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    // Looks among direct children by id; an empty cell gives null.
    HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
    return pane != nullptr ? FromHandle(pane) : nullptr;
}

BOOL CSplitterWnd::IsChildPane(const CWnd* wnd, int* row, int* col) const
{
    // Only direct children count, so a view inside a nested splitter is not a pane of this one.
    if (wnd == nullptr || ::GetParent(wnd->m_hWnd) != m_hWnd)
        return FALSE;
    // An offset of 18 means row 18 / 16 = 1 and column 18 % 16 = 2.
    int id = wnd->GetDlgCtrlID() - static_cast<int>(AFX_IDW_PANE_FIRST);
    if (id < 0 || id / 16 >= m_nRows || id % 16 >= m_nCols)
        return FALSE;
    if (row != nullptr)
        *row = id / 16;
    if (col != nullptr)
        *col = id % 16;
    return TRUE;
}

CWnd* CSplitterWnd::GetActivePane(int* row, int* col)
{
    CFrameWnd* frame = GetParentFrame();
    CWnd* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    // When the active view is not a pane here, the result is null and row and col are left
    // unwritten.
    return IsChildPane(view, row, col) ? view : nullptr;
}

void CSplitterWnd::GetRowInfo(int row, int& cur, int& min) const
{
    // at() throws for a bad index, a negative one included, since the cast makes it huge.
    cur = m_rowInfo.at(static_cast<size_t>(row)).nCurSize;
    min = m_rowInfo.at(static_cast<size_t>(row)).nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int min)
{
    // Only stored; the panes move at the next RecalcLayout.
    m_rowInfo.at(static_cast<size_t>(row)).nIdealSize = ideal;
    m_rowInfo.at(static_cast<size_t>(row)).nMinSize = min;
}

void CSplitterWnd::GetColumnInfo(int col, int& cur, int& min) const
{
    cur = m_colInfo.at(static_cast<size_t>(col)).nCurSize;
    min = m_colInfo.at(static_cast<size_t>(col)).nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int ideal, int min)
{
    m_colInfo.at(static_cast<size_t>(col)).nIdealSize = ideal;
    m_colInfo.at(static_cast<size_t>(col)).nMinSize = min;
}

CRect CSplitterWnd::GetInsideRect() const
{
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(m_cxBorder, m_cyBorder);
    return rect;
}

int CSplitterWnd::ColumnLeft(int col) const
{
    int x = GetInsideRect().left;
    // With a border of 2, widths 100 and 50 and a gap of 6, column 2 starts at 2 + 106 + 56 = 164.
    for (int c = 0; c < col; ++c)
        x += m_colInfo[static_cast<size_t>(c)].nCurSize + m_cxSplitterGap;
    return x;
}

int CSplitterWnd::RowTop(int row) const
{
    int y = GetInsideRect().top;
    for (int r = 0; r < row; ++r)
        y += m_rowInfo[static_cast<size_t>(r)].nCurSize + m_cySplitterGap;
    return y;
}

void CSplitterWnd::RecalcLayout()
{
    // There is nothing to lay out until both window and grid exist.
    if (m_hWnd == nullptr || m_nRows == 0)
        return;
    CRect inside = GetInsideRect();
    // Both axes are laid out before any pane moves, because ColumnLeft and RowTop add up the
    // current sizes.
    LayoutSplitterPanes(m_colInfo.data(), m_nCols, inside.Width(), m_cxSplitterGap);
    LayoutSplitterPanes(m_rowInfo.data(), m_nRows, inside.Height(), m_cySplitterGap);
    HDWP defer = ::BeginDeferWindowPos(m_nRows * m_nCols);
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nCols; ++c) {
            HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(r, c));
            if (pane == nullptr || defer == nullptr)
                continue;
            // The call may return a different handle, or null on failure, so its result replaces
            // the old one; after a null the remaining panes are skipped.
            defer = ::DeferWindowPos(defer, pane, nullptr, ColumnLeft(c), RowTop(r),
                                     m_colInfo[static_cast<size_t>(c)].nCurSize,
                                     m_rowInfo[static_cast<size_t>(r)].nCurSize, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    if (defer != nullptr)
        ::EndDeferWindowPos(defer);
    // The bars are painted by this window and may have moved with the panes.
    Invalidate();
}

CRect CSplitterWnd::GetBarRect(int hitTest) const
{
    CRect inside = GetInsideRect();
    // Three columns have two bars, and bar n lies just right of column n. With column 0 at 2 and
    // 100 wide and a gap of 6, bar 0 spans 102 to 108.
    if (hitTest >= columnBar1 && hitTest < columnBar1 + m_nCols - 1) {
        int col = hitTest - columnBar1;
        int x = ColumnLeft(col) + m_colInfo[static_cast<size_t>(col)].nCurSize;
        return CRect(x, inside.top, x + m_cxSplitterGap, inside.bottom);
    }
    if (hitTest >= rowBar1 && hitTest < rowBar1 + m_nRows - 1) {
        int row = hitTest - rowBar1;
        int y = RowTop(row) + m_rowInfo[static_cast<size_t>(row)].nCurSize;
        return CRect(inside.left, y, inside.right, y + m_cySplitterGap);
    }
    // The empty rectangle contains no point.
    return CRect();
}

int CSplitterWnd::HitTest(CPoint point) const
{
    // Column bars are tested first, so they win where a row bar crosses them.
    for (int c = 0; c + 1 < m_nCols; ++c)
        if (GetBarRect(columnBar1 + c).PtInRect(point))
            return columnBar1 + c;
    for (int r = 0; r + 1 < m_nRows; ++r)
        if (GetBarRect(rowBar1 + r).PtInRect(point))
            return rowBar1 + r;
    return noHit;
}

void CSplitterWnd::OnParentNotify(UINT event, LPARAM lParam)
{
    CWnd::OnParentNotify(event, lParam);
    // A pane made by the program (a nested splitter, a bar) takes its place at once.
    if (event == WM_CREATE)
        RecalcLayout();
}

void CSplitterWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A minimised window has no useful client area, so the sizes from before are kept.
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CSplitterWnd::OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect)
{
    CRect area = rect;
    switch (type) {
    case splitBorder:
        dc->DrawEdge(&area, EDGE_SUNKEN, BF_RECT);
        break;
    case splitBar:
    case splitBox:
    case splitIntersection:
        dc->FillSolidRect(&area, ::GetSysColor(COLOR_BTNFACE));
        // A raised edge takes two pixels on each side, so a thinner bar stays flat.
        if (area.Width() > 2 && area.Height() > 2)
            dc->DrawEdge(&area, EDGE_RAISED, BF_RECT);
        break;
    }
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The panes are not painted over, as the window is created with WS_CLIPCHILDREN.
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    if (m_cxBorder > 0 || m_cyBorder > 0)
        OnDrawSplitter(&dc, splitBorder, client);
    // Bars of the configured size, centred in their gaps.
    for (int c = 0; c + 1 < m_nCols; ++c) {
        CRect bar = GetBarRect(columnBar1 + c);
        // A 5-pixel bar in a 7-pixel gap starts (7 - 5) / 2 = 1 pixel in, leaving one on each
        // side.
        bar.left += (m_cxSplitterGap - m_cxSplitter) / 2;
        bar.right = bar.left + m_cxSplitter;
        if (!bar.IsRectEmpty())
            OnDrawSplitter(&dc, splitBar, bar);
    }
    for (int r = 0; r + 1 < m_nRows; ++r) {
        CRect bar = GetBarRect(rowBar1 + r);
        bar.top += (m_cySplitterGap - m_cySplitter) / 2;
        bar.bottom = bar.top + m_cySplitter;
        if (!bar.IsRectEmpty())
            OnDrawSplitter(&dc, splitBar, bar);
    }
}

BOOL CSplitterWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // Over a pane, wnd is that child, and the default handling applies.
    if (hitTest == HTCLIENT && wnd == this) {
        DWORD pos = ::GetMessagePos();
        // The casts keep the sign: screen coordinates are negative on a monitor left of or above
        // the primary one.
        CPoint point(static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos)));
        ScreenToClient(&point);
        // During a drag the tracked bar decides, even if the pointer has left it.
        int hit = m_bTracking ? m_htTrack : HitTest(point);
        // These tests rely on the order of the hit codes: row bars, then column bars, then
        // intersections.
        if (hit >= columnBar1 && hit < intersection1) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        if (hit >= rowBar1 && hit < columnBar1) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_SIZENS));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

void CSplitterWnd::OnInvertTracker(const CRect& rect)
{
    // Inverting the same rectangle twice restores the pixels, so each drawing of the tracker needs
    // a matching second call.
    CClientDC dc(this);
    dc.PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), DSTINVERT);
}

void CSplitterWnd::StartTracking(int hitTest)
{
    if (hitTest == noHit)
        return;
    m_htTrack = hitTest;
    m_rectTracker = GetBarRect(hitTest);
    // The tracker stays within the two panes beside the bar.
    CRect inside = GetInsideRect();
    // For columns of 100 and 200 with a gap of 6, starting at 0, dragging bar 0 is limited to 0 to
    // 306.
    m_rectLimit = inside;
    if (hitTest >= columnBar1) {
        int col = hitTest - columnBar1;
        m_rectLimit.left = ColumnLeft(col);
        m_rectLimit.right = ColumnLeft(col + 1) + m_colInfo[static_cast<size_t>(col + 1)].nCurSize;
    } else {
        int row = hitTest - rowBar1;
        m_rectLimit.top = RowTop(row);
        m_rectLimit.bottom = RowTop(row + 1) + m_rowInfo[static_cast<size_t>(row + 1)].nCurSize;
    }
    // With capture, moves and the button release arrive even when the pointer is outside the
    // window.
    SetCapture();
    // Focus brings key presses here, so that Escape can end the drag; the previous holder is
    // remembered for StopTracking.
    if (m_bTrackTakesFocus) {
        m_hWndFocusBefore = ::GetFocus();
        SetFocus();
    }
    m_bTracking = TRUE;
    OnInvertTracker(m_rectTracker);
}

void CSplitterWnd::StopTracking(BOOL accept)
{
    if (!m_bTracking)
        return;
    // Cleared before capture and focus are given back, so a nested call caused by their messages
    // returns at the test above.
    m_bTracking = FALSE;
    // The second inversion, which removes the tracker.
    OnInvertTracker(m_rectTracker);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The earlier focus window may have been destroyed during the drag.
    if (m_bTrackTakesFocus && m_hWndFocusBefore != nullptr && ::IsWindow(m_hWndFocusBefore))
        ::SetFocus(m_hWndFocusBefore);
    m_hWndFocusBefore = nullptr;
    if (!accept)
        return;
    if (m_htTrack >= columnBar1) {
        int col = m_htTrack - columnBar1;
        SplitterPaneInfo& info = m_colInfo[static_cast<size_t>(col)];
        // The far edge of the second pane, from sizes the drag has not changed. With columns of
        // 100 and 200 and a gap of 6 it is 306; a tracker dropped at 130 to 136 makes the ideals
        // 130 and 306 - 136 = 170.
        int next = ColumnLeft(col + 1) + m_colInfo[static_cast<size_t>(col + 1)].nCurSize;
        info.nIdealSize = m_rectTracker.left - ColumnLeft(col);
        // A column that is not the last keeps its right edge.
        if (col + 2 < m_nCols)
            m_colInfo[static_cast<size_t>(col + 1)].nIdealSize = next - m_rectTracker.right;
    } else {
        int row = m_htTrack - rowBar1;
        SplitterPaneInfo& info = m_rowInfo[static_cast<size_t>(row)];
        int next = RowTop(row + 1) + m_rowInfo[static_cast<size_t>(row + 1)].nCurSize;
        info.nIdealSize = m_rectTracker.top - RowTop(row);
        // As with columns, the second row's ideal is written only when another row follows it.
        if (row + 2 < m_nRows)
            m_rowInfo[static_cast<size_t>(row + 1)].nIdealSize = next - m_rectTracker.bottom;
    }
    m_htTrack = noHit;
    RecalcLayout();
}

void CSplitterWnd::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_bTracking)
        return;
    int hit = HitTest(point);
    if (hit == noHit) {
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    StartTracking(hit);
    // Remembers where the bar was grabbed, so it does not jump: a bar at 102 pressed at 104 has
    // offset 2, and moving to 154 puts it at 152.
    m_ptTrackOffset = CPoint(point.x - m_rectTracker.left, point.y - m_rectTracker.top);
}

void CSplitterWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_bTracking) {
        CWnd::OnMouseMove(flags, point);
        return;
    }
    CRect moved = m_rectTracker;
    if (m_htTrack >= columnBar1) {
        // The whole bar stays within the limits: 0 to 306 with a width of 6 allows 0 to 300. The
        // max keeps the upper bound from falling below the lower, which std::clamp does not
        // permit.
        int left = std::clamp<int>(point.x - m_ptTrackOffset.x, m_rectLimit.left,
                                   std::max<int>(m_rectLimit.left, m_rectLimit.right - m_rectTracker.Width()));
        moved.OffsetRect(left - m_rectTracker.left, 0);
    } else {
        int top = std::clamp<int>(point.y - m_ptTrackOffset.y, m_rectLimit.top,
                                  std::max<int>(m_rectLimit.top, m_rectLimit.bottom - m_rectTracker.Height()));
        moved.OffsetRect(0, top - m_rectTracker.top);
    }
    // Nothing is redrawn when the clamped position is unchanged, which avoids flicker at the
    // limits.
    if (moved == m_rectTracker)
        return;
    // The old tracker must be inverted away before the rectangle is replaced, or its mark would
    // stay.
    OnInvertTracker(m_rectTracker);
    m_rectTracker = moved;
    OnInvertTracker(m_rectTracker);
}

void CSplitterWnd::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bTracking)
        StopTracking(TRUE);
    else
        CWnd::OnLButtonUp(flags, point);
}

void CSplitterWnd::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (m_bTracking && key == VK_ESCAPE)
        StopTracking(FALSE);
    else
        CWnd::OnKeyDown(key, repeat, flags);
}

void CSplitterWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    // Does nothing when no drag is under way; otherwise the pane sizes stay as they were.
    StopTracking(FALSE);
}

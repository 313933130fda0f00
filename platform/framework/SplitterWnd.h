// CSplitterWnd: a window divided into rows and columns of panes, with bars
// between them that the user drags. The splitters are static: their panes
// are made by the program (CreateView, or any child window given the pane's
// id IdFromRowCol), and a pane may itself be a splitter. Sizes: every row
// and column but the last gets its ideal size while the room lasts (none
// below its minimum), the last the rest (LayoutSplitterPanes, BarLayout.h).
//
// Geometry, in client coordinates: the panes lie inside a border of
// m_cxBorder / m_cyBorder; neighbouring panes are m_cxSplitterGap /
// m_cySplitterGap apart, and a bar of m_cxSplitter / m_cySplitter is drawn
// in that gap. Drawing goes through OnDrawSplitter, which a derived
// splitter replaces. Dragging a bar: a press on it calls StartTracking with
// its hit code, moves move the tracker, a release calls StopTracking(TRUE)
// (Escape or a lost capture StopTracking(FALSE)); the accepted position
// becomes the ideal size of the row or column before the bar.
#pragma once

#include "framework/BarLayout.h"
#include "framework/Wnd.h"

#include <vector>

class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    enum ESplitType { splitBox, splitBar, splitIntersection, splitBorder };
    // Hit codes: the bar under row r is rowBar1 + r, the bar after column c columnBar1 + c.
    enum HitCode { noHit = 0, rowBar1 = 101, columnBar1 = 201, intersection1 = 301 };

    CSplitterWnd();
    ~CSplitterWnd() override;

    BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);
    // A view of viewClass as pane (row, col); its size becomes the row's and column's ideal size.
    virtual BOOL CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initSize,
                            CCreateContext* context);
    virtual void DeleteView(int row, int col);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int IdFromRowCol(int row, int col) const { return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col; }
    virtual CWnd* GetPane(int row, int col) const;
    BOOL IsChildPane(const CWnd* wnd, int* row, int* col) const;
    void GetRowInfo(int row, int& cur, int& min) const;
    void SetRowInfo(int row, int ideal, int min);
    void GetColumnInfo(int col, int& cur, int& min) const;
    void SetColumnInfo(int col, int ideal, int min);
    virtual void RecalcLayout();
    // The pane that holds the parent frame's active view, or nullptr.
    virtual CWnd* GetActivePane(int* row = nullptr, int* col = nullptr);

    virtual int HitTest(CPoint point) const;
    virtual void OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect);
    virtual void StartTracking(int hitTest);
    virtual void StopTracking(BOOL accept);
    BOOL IsTracking() const { return m_bTracking; }

    int m_cxSplitter = 6;
    int m_cySplitter = 6;
    int m_cxSplitterGap = 6;
    int m_cySplitterGap = 6;
    int m_cxBorder = 2;
    int m_cyBorder = 2;

protected:
    DECLARE_MESSAGE_MAP()

    // The room inside the border.
    CRect GetInsideRect() const;
    // Left edge of column col (top edge of row) after the last layout.
    int ColumnLeft(int col) const;
    int RowTop(int row) const;
    // The bar of a hit code, in client coordinates.
    CRect GetBarRect(int hitTest) const;
    // Inverts rect on the splitter: the tracker while a bar is dragged.
    virtual void OnInvertTracker(const CRect& rect);

    void OnSize(UINT type, int cx, int cy);
    void OnParentNotify(UINT event, LPARAM lParam);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnCancelMode();
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<SplitterPaneInfo> m_rowInfo;
    std::vector<SplitterPaneInfo> m_colInfo;

    BOOL m_bTracking = FALSE;
    BOOL m_bTrackTakesFocus = TRUE;  // tracking takes the keyboard focus and gives it back
    int m_htTrack = noHit;
    CRect m_rectTracker;             // where the bar would go
    CRect m_rectLimit;               // where the tracker may move
    CPoint m_ptTrackOffset;          // the press's place in the bar
    HWND m_hWndFocusBefore = nullptr;
};

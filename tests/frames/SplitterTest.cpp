// A static splitter of one row and two columns whose second pane is a
// splitter of two rows (a view over a plain window) lays its panes out at
// the sizes set; dragging a bar moves it through the tracking hooks.
#include "FramesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A splitter that records its tracking and drawing hooks.
class CRecordingSplitter : public CSplitterWnd
{
public:
    void StartTracking(int hitTest) override
    {
        m_log.push_back("start " + std::to_string(hitTest));
        CSplitterWnd::StartTracking(hitTest);
    }
    // Whether a drag is on has to be asked before the base class ends it. A call without a drag
    // logs nothing, so the button release after Escape adds no second entry.
    void StopTracking(BOOL accept) override
    {
        if (IsTracking())
            m_log.push_back(accept ? "stop accepted" : "stop cancelled");
        CSplitterWnd::StopTracking(accept);
    }
    void OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect) override
    {
        // Other parts are drawn through the same hook; only the bars between panes are kept.
        if (type == splitBar)
            m_bars.push_back(rect);
        CSplitterWnd::OnDrawSplitter(dc, type, rect);
    }
    std::vector<std::string> m_log;
    std::vector<CRect> m_bars;
};

// Nests one splitter in another: the outer has a view on the left and the inner splitter on the
// right, which stacks a view over a plain static control.
class CSplitFrame : public CFrameWnd
{
public:
    CRecordingSplitter m_outer;
    CRecordingSplitter m_inner;
    CWnd m_plain;

protected:
    // The order follows the parents: each splitter must exist before its panes. The inner splitter
    // and the static control are not made by CreateView; they become panes by being children of
    // the splitter with the id that IdFromRowCol gives for their cell.
    BOOL OnCreateClient(LPCREATESTRUCTA, CCreateContext* context) override
    {
        return m_outer.CreateStatic(this, 1, 2) &&
               m_outer.CreateView(0, 0, RUNTIME_CLASS(CPlainView), CSize(150, 100), context) &&
               m_inner.CreateStatic(&m_outer, 2, 1, WS_CHILD | WS_VISIBLE, m_outer.IdFromRowCol(0, 1)) &&
               m_inner.CreateView(0, 0, RUNTIME_CLASS(CDrawView), CSize(100, 120), context) &&
               m_plain.CreateEx(0, "STATIC", "not a view", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(0, 0, 10, 10),
                                &m_inner, m_inner.IdFromRowCol(1, 0));
    }
};

// Creates the nested splitters anew for each test and notes the client area, from which the
// expected positions are computed, so that no test depends on the size of the frame's borders.
class Splitters : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new CSplitFrame;
        CCreateContext context;
        ASSERT_TRUE(m_frame->Create(nullptr, "Splitters", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480), nullptr,
                                    nullptr, 0, &context));
        m_frame->ShowWindow(SW_SHOW);
        m_frame->GetClientRect(&m_client);
    }
    void TearDown() override { m_frame->DestroyWindow(); }

    CFramesApp m_app;
    CSplitFrame* m_frame = nullptr;
    CRect m_client;
};
}

TEST_F(Splitters, NestedStaticSplittersLayTheirPanesOutAtTheSizesSet)
{
    CRecordingSplitter& outer = m_frame->m_outer;
    CRecordingSplitter& inner = m_frame->m_inner;
    EXPECT_EQ(RectInParent(&outer), m_client);
    EXPECT_EQ(outer.GetPane(0, 1), &inner);
    EXPECT_EQ(inner.GetPane(1, 0), &m_frame->m_plain);
    // Ids step by 16 from one row to the next, so cell (1, 0) is 16 after the first pane.
    EXPECT_EQ(inner.IdFromRowCol(1, 0), static_cast<int>(AFX_IDW_PANE_FIRST) + 16);
    EXPECT_TRUE(outer.GetPane(0, 0)->IsKindOf(RUNTIME_CLASS(CPlainView)));
    EXPECT_TRUE(inner.GetPane(0, 0)->IsKindOf(RUNTIME_CLASS(CDrawView)));
    int row;
    int col;
    EXPECT_TRUE(inner.IsChildPane(&m_frame->m_plain, &row, &col));
    // One number checks both outputs: row 1 and column 0 give 10, while swapped values would give
    // 1.
    EXPECT_EQ(row * 10 + col, 10);

    const int b = 2;   // border
    const int g = 6;   // gap between panes
    const int w = m_client.Width();
    const int h = m_client.Height();
    EXPECT_EQ(RectInParent(outer.GetPane(0, 0)), CRect(b, b, b + 150, h - b));
    // The inner splitter starts at 2 + 150 + 6 = 158 and ends one border before the right edge. In
    // a client area 632 wide it spans 158 to 630 and is 472 wide.
    CRect innerRect(b + 150 + g, b, w - b, h - b);
    EXPECT_EQ(RectInParent(&inner), innerRect);
    EXPECT_EQ(RectInParent(inner.GetPane(0, 0)), CRect(b, b, innerRect.Width() - b, b + 120));
    // Coordinates are now relative to the inner splitter, which has borders of its own: the lower
    // pane starts at 2 + 120 + 6 = 128.
    EXPECT_EQ(RectInParent(&m_frame->m_plain), CRect(b, b + 120 + g, innerRect.Width() - b, innerRect.Height() - b));
    int cur;
    int min;
    // The last column takes the space left over, whatever size was asked for it.
    outer.GetColumnInfo(1, cur, min);
    EXPECT_EQ(cur, innerRect.Width());

    // New sizes, then a layout.
    outer.SetColumnInfo(0, 200, 10);
    inner.SetRowInfo(0, 50, 0);
    // Only the outer splitter is asked for a layout, yet the inner row must be 50 high afterwards:
    // the layout has to reach the nested splitter too.
    outer.RecalcLayout();
    outer.GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 200);
    EXPECT_EQ(min, 10);
    EXPECT_EQ(RectInParent(inner.GetPane(0, 0)).Height(), 50);
    EXPECT_EQ(RectInParent(&inner).left, b + 200 + g);
    // Below its minimum a column is not shown.
    outer.SetColumnInfo(0, 5, 10);
    // An ideal width of 5 under a minimum of 10 gives width 0. The gap stays, so the inner
    // splitter starts at 2 + 6 = 8.
    outer.RecalcLayout();
    EXPECT_EQ(RectInParent(outer.GetPane(0, 0)).Width(), 0);
    EXPECT_EQ(RectInParent(&inner).left, b + g);
}

TEST_F(Splitters, DraggingABarMovesItThroughTheTrackingHooks)
{
    CRecordingSplitter& outer = m_frame->m_outer;
    CRecordingSplitter& inner = m_frame->m_inner;
    // The bar covers x from 152 to 157, and 155 lies in its middle: border 2, pane 150, half the
    // gap 3.
    const int barX = 2 + 150 + 3;
    EXPECT_EQ(outer.HitTest(CPoint(barX, 100)), CSplitterWnd::columnBar1);
    EXPECT_EQ(outer.HitTest(CPoint(50, 100)), CSplitterWnd::noHit);
    EXPECT_EQ(inner.HitTest(CPoint(40, 2 + 120 + 1)), CSplitterWnd::rowBar1);

    // One drag of the column bar. The rows run in order on the same splitter, so each starts from
    // the width the row before left.
    struct Row
    {
        const char* name;
        int moveBy;
        bool escape;
        int width;
        std::vector<std::string> log;
    };
    // From 150, a move by 60 gives 210; the cancelled drag keeps 210; a move by -400 would give
    // -190 and ends at 0. The 201 in the log is the hit value of the first column bar.
    const Row rows[] = {
        {"dragged right", 60, false, 210, {"start 201", "stop accepted"}},
        {"cancelled with Escape", -100, true, 210, {"start 201", "stop cancelled"}},
        {"dragged past the left end", -400, false, 0, {"start 201", "stop accepted"}},
    };
    int x = barX;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        outer.m_log.clear();
        outer.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 100));
        EXPECT_TRUE(outer.IsTracking());
        // The first move goes halfway, so the drag passes through a position other than its final
        // one. In the last row x becomes negative; MAKELPARAM keeps its low 16 bits, which must be
        // read back as a signed value.
        outer.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + row.moveBy / 2, 100));
        outer.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + row.moveBy, 100));
        // Escape comes while the button is still down. The release that follows must neither move
        // the bar nor log again.
        if (row.escape)
            outer.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        outer.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + row.moveBy, 100));
        EXPECT_FALSE(outer.IsTracking());
        EXPECT_EQ(outer.m_log, row.log);
        int cur;
        int min;
        outer.GetColumnInfo(0, cur, min);
        EXPECT_EQ(cur, row.width);
        EXPECT_EQ(RectInParent(outer.GetPane(0, 0)).Width(), row.width);
        // Finds the bar's middle again for the next row: with a width of 210 it is at 215.
        x = 2 + cur + 3;
    }

    // The row bar of the inner splitter.
    inner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 2 + 120 + 1));
    // A move down by 30 makes the upper row 120 + 30 = 150 high; the log shows 101, the hit value
    // of the first row bar.
    inner.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 2 + 120 + 1 + 30));
    inner.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(40, 2 + 120 + 1 + 30));
    EXPECT_EQ(inner.m_log, (std::vector<std::string>{"start 101", "stop accepted"}));
    EXPECT_EQ(RectInParent(inner.GetPane(0, 0)).Height(), 150);
}

TEST_F(Splitters, BarsAreDrawnThroughTheHookAndViewsCanBeReplaced)
{
    CRecordingSplitter& outer = m_frame->m_outer;
    // Showing the frame may have painted bars already, so the list is emptied to count those of
    // one redraw.
    outer.m_bars.clear();
    // RDW_UPDATENOW paints before the call returns, so the bars can be checked right away.
    outer.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    ASSERT_EQ(outer.m_bars.size(), 1u);
    EXPECT_EQ(outer.m_bars[0], CRect(2 + 150, 2, 2 + 150 + 6, m_client.Height() - 2));

    // The cell is emptied first, then filled again; in between GetPane must report null.
    outer.DeleteView(0, 0);
    EXPECT_EQ(outer.GetPane(0, 0), nullptr);
    CCreateContext context;
    ASSERT_TRUE(outer.CreateView(0, 0, RUNTIME_CLASS(CDrawView), CSize(80, 80), &context));
    EXPECT_TRUE(outer.GetPane(0, 0)->IsKindOf(RUNTIME_CLASS(CDrawView)));
    // The new width comes from the size passed to CreateView, without a layout call from the test.
    EXPECT_EQ(RectInParent(outer.GetPane(0, 0)).Width(), 80);
}

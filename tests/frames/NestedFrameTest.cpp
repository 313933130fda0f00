// A frame that is a child window of another frame's splitter: commands sent
// to the outer frame reach the view of the inner frame that holds the focus.
#include "FramesResources.h"
#include "FramesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Builds the outer splitter and puts a whole frame in its second pane, with its own view of
// another class, so the log tells which frame's view got a command.
class COuterFrame : public CFrameWnd
{
public:
    CSplitterWnd m_splitter;
    CFrameWnd* m_inner = nullptr;

protected:
    BOOL OnCreateClient(LPCREATESTRUCTA, CCreateContext* context) override
    {
        if (!m_splitter.CreateStatic(this, 1, 2) ||
            !m_splitter.CreateView(0, 0, RUNTIME_CLASS(CPlainView), CSize(150, 100), context))
            return FALSE;
        CCreateContext inner = ViewContext(RUNTIME_CLASS(CDrawView));
        m_inner = new CFrameWnd;
        // The 10 by 10 rectangle is only a placeholder; the splitter gives the frame its real size
        // once it carries the pane's id.
        if (!m_inner->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_splitter, nullptr, 0,
                             &inner))
            return FALSE;
        // The child frame becomes the splitter's pane (0, 1).
        m_inner->SetDlgCtrlID(m_splitter.IdFromRowCol(0, 1));
        // The layout has to come after the id is set, since the id is what ties the inner frame to
        // cell (0, 1).
        m_splitter.RecalcLayout();
        return TRUE;
    }
};
}

TEST(NestedFrames, CommandsReachTheViewOfTheInnerFrameThatHoldsTheFocus)
{
    CFramesApp app;
    FramesLog().clear();
    auto* outer = new COuterFrame;
    CCreateContext context;
    ASSERT_TRUE(outer->Create(nullptr, "Outer", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), nullptr, nullptr, 0,
                              &context));
    outer->ShowWindow(SW_SHOW);
    CFrameWnd* inner = outer->m_inner;
    CWnd* innerView = inner->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
    ASSERT_NE(innerView, nullptr);
    EXPECT_EQ(innerView->GetParentFrame(), inner);
    EXPECT_EQ(inner->GetParentFrame(), outer);
    EXPECT_EQ(innerView->GetTopLevelFrame(), outer);
    // The splitter's width less the left border 2, first pane 150, gap 6 and right border 2: a 584
    // wide splitter leaves 424.
    EXPECT_EQ(RectInParent(inner).Width(), RectInParent(&outer->m_splitter).Width() - 2 - 150 - 6 - 2);
    inner->SetActiveView(static_cast<CView*>(innerView), FALSE);

    // The command goes to the outer frame both times. Only the focus and the active view change in
    // between, so the log's order shows the routing.
    innerView->SetFocus();
    outer->SendMessage(WM_COMMAND, ID_CMD_VIEW);
    outer->m_splitter.GetPane(0, 0)->SetFocus();
    outer->SetActiveView(static_cast<CView*>(outer->m_splitter.GetPane(0, 0)), FALSE);
    outer->SendMessage(WM_COMMAND, ID_CMD_VIEW);
    EXPECT_EQ(FramesLog(), (std::vector<std::string>{"CDrawView:view", "CPlainView:view"}));
    outer->DestroyWindow();
}

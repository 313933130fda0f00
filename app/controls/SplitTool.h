// CSplitTool: the inner splitter of the splitter frames, the files view in
// row 0 over the column-header bar in row 1. Nothing in it moves: its bars
// have no size, the panes are one pixel apart, and the bar area's mouse
// messages go to the default window procedure. Row 1 keeps 23 pixels
// whatever the height.
#pragma once

#include "framework/SplitterWnd.h"

class CHeaderBar;

class CSplitTool : public CSplitterWnd
{
    DECLARE_DYNAMIC(CSplitTool)
public:
    CSplitTool();

    // Creates bar as the pane at (row, col): a visible child with a bottom
    // border, the pane's id, owned by the frame so that its buttons'
    // commands reach it.
    virtual BOOL CreateBarPane(int row, int col, CHeaderBar* bar);

    void RecalcLayout() override;

protected:
    DECLARE_MESSAGE_MAP()
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    template <UINT message>
    LRESULT OnForwardToFrame(WPARAM wParam, LPARAM lParam);
};

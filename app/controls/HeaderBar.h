// CHeaderBar: the column-header bar above the file and member lists. Each
// pane is a self-drawn button of its own size; neighbouring panes share a
// one-pixel line, which belongs to the pane on its left. The panes scroll
// horizontally with the list (ScrollBy, ResetScroll). A released pane
// sends its command, which the frames take as that column's sort command.
#pragma once

#include "app/controls/OldToolBar.h"

#include <vector>

class CHeaderBar : public COldToolBar
{
    DECLARE_DYNAMIC(CHeaderBar)
public:
    CHeaderBar();

    void ScrollBy(int pixels);
    void ResetScroll();
    // Copies count (width, height) pairs. A changed width repaints the bar, a
    // changed height alone does not. FALSE when memory runs out, keeping the
    // sizes the bar had.
    BOOL SetPaneSizes(int count, const SIZE* sizes);
    int GetScrollOffset() const { return m_nScrollOffset; }
    int GetPaneCount() const { return static_cast<int>(m_paneSizes.size()); }

    void GetItemRect(int index, LPRECT rect) const override;
    int HitTest(CPoint point) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void DoPaint(CDC* dc) override;

protected:
    // Left of the first pane.
    int PanesLeft() const;

    int m_nScrollOffset = 0;
    std::vector<SIZE> m_paneSizes;
};

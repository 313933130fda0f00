// CExplorerSubFrame: the plain child frame inside the Explorer and
// Navigator windows that holds the files views and the split panes. An item
// to open and a caption text go up to the window; what the views tell their parent frame
// about column widths, header scrolling, tree focus and restored folders
// has no header bar or tree here and is answered 0, so restored members'
// folders open in the shell's own Explorer.
#pragma once

#include "app/controls/SplitterSubFrame.h"

class CExplorerSubFrame : public CSplitterSubFrame
{
    DECLARE_DYNCREATE(CExplorerSubFrame)
public:
    CExplorerSubFrame();
    ~CExplorerSubFrame() override;

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCTA cs);
    LRESULT OnOpenItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptionText(WPARAM wParam, LPARAM lParam);
    LRESULT OnAnswerZero(WPARAM, LPARAM);
};

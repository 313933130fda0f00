#include "app/controls/SplitWindow.h"

IMPLEMENT_DYNAMIC(CSplitWindow, CSplitterWnd)

CSplitWindow::CSplitWindow()
{
    m_bTrackTakesFocus = FALSE;
}

void CSplitWindow::StartTracking(int hitTest)
{
    // Set again in case a caller turned it on: this splitter never moves the focus.
    m_bTrackTakesFocus = FALSE;
    CSplitterWnd::StartTracking(hitTest);
}

void CSplitWindow::StopTracking(BOOL accept)
{
    m_bTrackTakesFocus = FALSE;
    CSplitterWnd::StopTracking(accept);
}

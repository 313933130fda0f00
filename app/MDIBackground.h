// CMDIBackground: the main frame's MDI client, subclassed. It paints the
// room behind the Navigator and archive windows: the tile 542 in 128-pixel
// cells, alternate rows shifted half a cell, and picture 429 centred with
// pure blue left out. Nothing is painted while windows are being restored.
#pragma once

#include "framework/Wnd.h"

#include <vector>

// The top-left corners of the background's cells over a client area of
// right by bottom: rows from y 0 while y is at most bottom, the first and
// every second row from x -64, the others from x 0, cells while x is at
// most right.
std::vector<POINT> BackgroundTiles(int right, int bottom);
// Where the 265-pixel picture goes: ((right - 265) / 2, (bottom - 265) / 2).
POINT BackgroundPicturePosition(int right, int bottom);

class CMDIBackground : public CWnd
{
public:
    CMDIBackground();

    // A right click on the background: nothing happens.
    virtual void OnContextMenu(CPoint screenPoint);

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnEraseBkgnd(CDC* dc);
    void OnWindowPosChanged(WINDOWPOS* pos);
    void OnRButtonUp(UINT flags, CPoint point);
};

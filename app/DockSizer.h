// CDockSizer: the docking frame's MDI client, subclassed. Its left edge is
// a grip: a drag there sets the docked width, shown meanwhile as an
// inverting frame on the desktop.
#pragma once

#include "framework/Wnd.h"

class CFrameWnd;

// The tracked left edge for a pointer at x: at least the main frame's left
// edge and at most 20 pixels before its right edge.
int TrackedLeftEdge(int x, int frameLeft, int frameRight);

class CDockSizer : public CWnd
{
public:
    CDockSizer();

    // Converts the tracking rectangle to the main frame's client area; its
    // width becomes the docked width and the main frame lays itself out.
    virtual void ApplyWidth();
    // The drag loop, run from a press on the grip. Escape, Alt, Ctrl, a
    // lost capture or WM_QUIT (posted again) end it with the width as it
    // was; a left release or a right press applies the width.
    virtual void Track();

    RECT m_rcTrack = {};

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnEraseBkgnd(CDC* dc);

private:
    static CFrameWnd* MainFrame();
};

// CCorvTool: the base of every tool bar of the program's windows, over the
// framework's CToolBar. It decides whether a new bar shows (a window being
// restored keeps the tool bar hidden when its saved record says so), keeps
// the last button 8 pixels from the right end when a separator comes before
// it, offers "What is this?" on a right click over a button, and turns a
// click into a stop request while a folder tree expands or a search runs.
#pragma once

#include "framework/ToolBar.h"

class CCorvTool : public CToolBar
{
    DECLARE_DYNAMIC(CCorvTool)
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);

    // Index of the first button whose rectangle holds the client point, or -1.
    int ButtonFromPoint(CPoint point) const;
    int ButtonCount() const;

protected:
    DECLARE_MESSAGE_MAP()

    // A bar that always starts hidden (the Zip List's) says so here.
    virtual BOOL StartsHidden() const { return FALSE; }

    void OnSize(UINT type, int cx, int cy);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params);
};

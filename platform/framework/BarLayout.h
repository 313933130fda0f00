// Layout of control bars around a frame's client area, as plain functions
// over rectangles. The frame sends each child WM_SIZEPARENT with a
// AFX_SIZEPARENTPARAMS: a bar takes its strip from one edge of the rectangle
// that is left (TakeBarRect) and moves itself there through the deferral
// handle; what is left at the end goes to the client (the pane window).
#pragma once

#include "framework/BarStyles.h"

struct AFX_SIZEPARENTPARAMS
{
    HDWP hDWP;       // bars move through it; nullptr while the frame only measures
    RECT rect;       // the room not taken yet
    SIZE sizeTotal;  // the room the bars took: widths of side bars, heights of top and bottom ones
    BOOL bStretch;   // bars stretch across the room that is left
};

// The bar's rectangle at the align edge (a CBRS_ALIGN_ bit) of remaining,
// size.cx wide for a side bar or size.cy high for a top or bottom one, the
// full length of that edge; remaining loses that strip (never below empty).
// Without an alignment the bar takes nothing and gets an empty rectangle.
RECT TakeBarRect(RECT& remaining, SIZE size, DWORD align);

// The strip's place, and the room it took counted into the layout's total.
RECT TakeBarRect(AFX_SIZEPARENTPARAMS& layout, SIZE size, DWORD align);

// Moves a window to rect through the layout's deferral handle, unless it is
// there already; without a handle (the frame only measures) nothing moves.
void RepositionWindow(AFX_SIZEPARENTPARAMS& layout, HWND window, const RECT& rect);

// One row or column of a splitter: the size asked for, the size below which
// the pane is not shown, and the size the layout gave it.
struct SplitterPaneInfo
{
    int nIdealSize = 0;
    int nMinSize = 0;
    int nCurSize = 0;
};

// Gives each pane of count its nCurSize along a length of total, panes apart
// by gap: every pane but the last its ideal size while the room lasts (none
// when its ideal is below its minimum), the last pane what is left.
void LayoutSplitterPanes(SplitterPaneInfo* panes, int count, int total, int gap);

// Right edges of status-bar panes of the given widths across total pixels,
// panes gap apart: the pane at stretchIndex (-1: none) takes the room the
// others leave (never less than its own width).
void LayoutStatusPanes(const int* widths, int count, int stretchIndex, int total, int gap, int* rightEdges);

// The help viewer's shapes, in window pixels: the strip that holds its
// buttons, the lower piece that drags the window, and the round panel that
// opens to its left, a pixels of it showing.
#pragma once

#include <windows.h>

extern const POINT kHelpStripPoints[57];
extern const POINT kHelpDragPoints[4];

// The strip moved a pixels right, with the panel's part left of a.
HRGN CreateHelpFrameRegion(int a);
// The drag quadrilateral moved a pixels right.
HRGN CreateHelpDragRegion(int a);
// The panel's part left of a.
HRGN CreateHelpPaneRegion(int a);

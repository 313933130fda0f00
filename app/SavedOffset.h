// The control panel's stored position: its top-left corner as an offset
// from a reference rectangle (the work area for a window without owner),
// and where an offset puts the window again, kept inside the work area.
#pragma once

#include <windows.h>

// The offset of the window's top-left corner from the reference's.
POINT SavedOffset(const RECT& window, const RECT& reference);

// The top-left corner for the offset, one axis at a time: the reference's
// edge plus the offset when that is not before the work area's near edge
// and the window does not pass its far edge; flush with the edge it would
// pass otherwise.
POINT PositionAtOffset(POINT offset, SIZE window, const RECT& reference, const RECT& work);

// The 256-colour halftone palette the hosts realise on palette displays:
// the 20 static system colours at both ends and a 6 x 6 x 6 colour cube
// with a grey ramp between them.
#pragma once

#include <windows.h>

// Fills 256 entries.
void BuildSwfHalftoneEntries(PALETTEENTRY* entries);
// A new palette the caller deletes; null when it cannot be made.
HPALETTE CreateSwfHalftonePalette();

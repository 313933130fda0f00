// Bitmaps whose fixed colours follow the system colours: the colour table
// of a 16-colour device-independent bitmap has its teal, black and greys
// replaced by the current window, button-text, shadow, face and highlight
// colours before the bitmap is drawn, so that tool-bar pictures blend in
// with whatever scheme the user runs. The table mapping is a plain function
// over the entries; the bitmap maker takes the resource's bytes.
#pragma once

#include <windows.h>

#include <cstddef>

// The five system colours the fixed colours turn into, in table order.
struct SysColorSet
{
    COLORREF window;      // for teal (0, 128, 128)
    COLORREF buttonText;  // for black
    COLORREF shadow;      // for grey (128, 128, 128)
    COLORREF face;        // for silver (192, 192, 192)
    COLORREF highlight;   // for white
};

// The current system colours.
SysColorSet CurrentSysColors();

// Replaces each entry that is one of the fixed colours by its system colour
// (only teal with oneColour). Each entry is looked at once, so a system
// colour that equals another fixed colour is not replaced again.
void MapSysColorTable(RGBQUAD* table, size_t count, bool oneColour, const SysColorSet& colours);

// A bitmap compatible with the screen, drawn from a packed DIB (header,
// colour table, pixels) through the mapped table. nullptr unless the bytes
// hold a whole uncompressed 16-colour bitmap.
HBITMAP MakeSysColorBitmap(const void* dib, size_t size, bool oneColour, const SysColorSet& colours);

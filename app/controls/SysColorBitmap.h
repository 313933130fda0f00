// Bitmaps whose fixed colours follow the system colours, so that pictures
// blend in with whatever scheme the user runs. Two mappings exist:
// - the application's shared pictures (MakeSysColorBitmap): 16-colour
//   bitmaps whose teal, black and greys become the window, button-text,
//   shadow, face and highlight colours (only teal in the one-colour form);
// - the bars' pictures (LoadSysColorBitmap, and LoadStripBitmap beside the
//   self-drawn tool bar): bitmaps of any depth whose black, dark grey,
//   light grey and white among the first 16 table entries become the
//   button-text, shadow, face and highlight colours; in the white form
//   every one but black becomes white.
// The table mappings and the reading of a packed DIB are plain functions
// over bytes; the bitmap makers take the resource's bytes and refuse any
// that do not hold a whole uncompressed bitmap.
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

// The bars' mapping over the first 16 of count entries (teal stays).
void MapToolColorTable(RGBQUAD* table, size_t count, bool white, const SysColorSet& colours);

// A bitmap compatible with the screen, drawn from a packed DIB (header,
// colour table, pixels) through the mapped table. nullptr unless the bytes
// hold a whole uncompressed 16-colour bitmap.
HBITMAP MakeSysColorBitmap(const void* dib, size_t size, bool oneColour, const SysColorSet& colours);

// The same for the bars' mapping over a bitmap of any depth ReadPackedDib
// (PackedDib.h) takes. drawDc, when given, is a memory context to draw through (the tool
// bars' shared one); its selection is put back.
HBITMAP MakeToolColorBitmap(const void* dib, size_t size, bool white, const SysColorSet& colours,
                            HDC drawDc = nullptr);

// The bitmap resource of module in the current system colours, or nullptr.
HBITMAP LoadSysColorBitmap(HINSTANCE module, const char* resource, BOOL white);

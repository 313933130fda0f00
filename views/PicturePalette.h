// The palettes of the picture view and of CDib, over the packed DIBs the
// picture readers and the bitmap resources give (a 40-byte or larger
// BITMAPINFOHEADER, the masks of a BI_BITFIELDS picture, the colour table in
// 4-byte entries, the pixels). The colours are plain data; only the
// Create... functions touch GDI.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct PaletteColour
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    bool operator==(const PaletteColour&) const = default;
};

// Where a packed DIB's colour table lies: after the header and, for
// BI_BITFIELDS, its three masks; biClrUsed entries, else 2, 16 or 256 for
// 1, 4 or 8 bits, else none. The pixels follow the table.
struct DibTable
{
    size_t offset = 0;
    size_t entries = 0;
    size_t bitsOffset = 0;
};

// The dib must hold the header and the table it announces (the readers'
// and CDib's DIBs do); an announced table of more than 256 entries is
// read as 256.
DibTable PackedDibTable(const void* dib);

// Red, green and blue of each table entry.
std::vector<PaletteColour> ColourTablePalette(const void* dib);

// The 256 colours for true-colour pictures on palette devices: red runs
// through 0, 32 ... 224 fastest, then green through the same eight values,
// then blue through 0, 64, 128, 192.
std::vector<PaletteColour> FixedPicturePalette();

// The table's colours; without a table, the fixed palette for 24 bits per
// pixel; nothing for other pictures.
std::vector<PaletteColour> PicturePaletteColours(const void* dib);

// A logical palette (version 0x300, flags 0) of the colours; nullptr for
// none, or when GDI refuses.
HPALETTE CreateLogicalPalette(const std::vector<PaletteColour>& colours);

// The picture view's palette of a decoded picture; nullptr for none.
HPALETTE CreatePicturePalette(const void* dib);

/*
 * Computes the 256 colours of the halftone palette and wraps them in a GDI palette. The entries
 * are filled in index order, so the ranges must add up: 10 static, 216 cube, 20 grey and 10 static
 * colours.
 */
#include "SwfPalette.h"

#include <vector>

namespace {

// The system's 20 static colours: the first ten, then the last ten.
const BYTE kStatic[20][3] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

}  // namespace

void BuildSwfHalftoneEntries(PALETTEENTRY* entries)
{
    auto set = [&](int index, int r, int g, int b) {
        entries[index] = {BYTE(r), BYTE(g), BYTE(b), 0};
    };
    for (int i = 0; i < 10; ++i) {
        set(i, kStatic[i][0], kStatic[i][1], kStatic[i][2]);
        set(246 + i, kStatic[10 + i][0], kStatic[10 + i][1], kStatic[10 + i][2]);
    }
    // The cube takes 10 to 225 with blue running fastest: r 1, g 2, b 3 lands at 10 + 36 + 12 + 3
    // = 61 as (51, 102, 153).
    int index = 10;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                set(index++, r * 51, g * 51, b * 51);
    // Twenty greys between the cube's steps.
    for (int i = 0; i < 20; ++i) {
        // Levels run from 8 to 236 and fill 226 to 245, just short of the upper static colours.
        int level = 8 + i * 12;
        set(index++, level, level, level);
    }
}

HPALETTE CreateSwfHalftonePalette()
{
    // LOGPALETTE already contains one entry, hence 255 more.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = 256;
    BuildSwfHalftoneEntries(palette->palPalEntry);
    return CreatePalette(palette);
}

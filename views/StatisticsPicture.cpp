/*
 * Recolours the key colour of a packed DIB in place and works out which part of the picture to
 * draw. Both functions take the layout from ReadPackedDib and stop before changing anything when
 * it refuses the bytes.
 */
#include "views/StatisticsPicture.h"

#include "app/controls/PackedDib.h"

#include <algorithm>

int ReplaceKeyColour(std::vector<uint8_t>& dib, uint32_t colour)
{
    PackedDibLayout layout;
    if (!ReadPackedDib(dib.data(), dib.size(), layout))
        return 0;
    // Table entries are RGBQUADs: blue, green, red, reserved.
    const uint8_t keyBlue = (kPictureKeyColour >> 16) & 0xFF;
    const uint8_t keyGreen = (kPictureKeyColour >> 8) & 0xFF;
    const uint8_t keyRed = kPictureKeyColour & 0xFF;
    int replaced = 0;
    for (size_t i = 0; i < layout.tableEntries; ++i) {
        uint8_t* entry = dib.data() + layout.tableOffset + 4 * i;
        if (entry[0] != keyBlue || entry[1] != keyGreen || entry[2] != keyRed)
            continue;
        // The fourth, reserved byte of the entry is left as it is.
        entry[0] = static_cast<uint8_t>(colour >> 16);
        entry[1] = static_cast<uint8_t>(colour >> 8);
        entry[2] = static_cast<uint8_t>(colour);
        ++replaced;
    }
    return replaced;
}

bool GetPictureSource(const std::vector<uint8_t>& dib, PictureSource& source)
{
    PackedDibLayout layout;
    if (!ReadPackedDib(dib.data(), dib.size(), layout))
        return false;
    source.width = std::min(layout.width, kPictureSide);
    source.height = std::min(layout.rows, kPictureSide);
    source.x = 0;
    // Top-down rows have the lower edge at their end, so 200 such rows with a height of 177 start
    // at y 23; bottom-up rows start at 0.
    source.y = layout.height < 0 ? layout.rows - source.height : 0;
    source.tableOffset = layout.tableOffset;
    source.tableEntries = layout.tableEntries;
    source.bitsOffset = layout.bitsOffset;
    return true;
}

/*
 * Works out where a packed DIB's colour table lies and turns the colours into a GDI palette.
 * CreatePicturePalette chains the two halves: PicturePaletteColours picks a source of colours as
 * plain data, and CreateLogicalPalette hands them to GDI. Header fields are read at byte offsets
 * through GetU16 and GetU32, so the DIB needs no alignment.
 */
#include "views/PicturePalette.h"

#include "zipformat/ByteOrder.h"

#include <memory>

namespace
{
constexpr uint32_t kBitFields = 3;   // BI_BITFIELDS
constexpr size_t kMaxEntries = 256;

uint16_t BitCount(const uint8_t* dib)
{
    return GetU16(dib + 14);
}
}

DibTable PackedDibTable(const void* dib)
{
    const auto* bytes = static_cast<const uint8_t*>(dib);
    const uint32_t bits = BitCount(bytes);
    const uint32_t used = GetU32(bytes + 32);
    DibTable table;
    // With a 40-byte header, 8 bits and biClrUsed 0, offset is 40, entries 256 and bitsOffset 40 +
    // 4 * 256 = 1064; three masks would move the table to 52.
    table.offset = GetU32(bytes) + (GetU32(bytes + 16) == kBitFields ? 12 : 0);
    table.entries = used != 0 ? used : bits <= 8 ? size_t{1} << bits : 0;
    if (table.entries > kMaxEntries)
        table.entries = kMaxEntries;
    table.bitsOffset = table.offset + 4 * table.entries;
    return table;
}

std::vector<PaletteColour> ColourTablePalette(const void* dib)
{
    const DibTable table = PackedDibTable(dib);
    const uint8_t* entry = static_cast<const uint8_t*>(dib) + table.offset;
    std::vector<PaletteColour> colours;
    colours.reserve(table.entries);
    // A table entry is stored blue, green, red, reserved, hence the reversed indices.
    for (size_t i = 0; i < table.entries; ++i, entry += 4)
        colours.push_back(PaletteColour{entry[2], entry[1], entry[0]});
    return colours;
}

std::vector<PaletteColour> FixedPicturePalette()
{
    std::vector<PaletteColour> colours;
    colours.reserve(256);
    // A colour's index is blue * 64 + green * 8 + red, so entry 10 is red 64, green 32, blue 0.
    for (int blue = 0; blue < 4; ++blue)
        for (int green = 0; green < 8; ++green)
            for (int red = 0; red < 8; ++red)
                colours.push_back(PaletteColour{static_cast<uint8_t>(red * 32), static_cast<uint8_t>(green * 32),
                                                static_cast<uint8_t>(blue * 64)});
    return colours;
}

std::vector<PaletteColour> PicturePaletteColours(const void* dib)
{
    if (dib == nullptr)
        return {};
    if (PackedDibTable(dib).entries != 0)
        return ColourTablePalette(dib);
    if (BitCount(static_cast<const uint8_t*>(dib)) == 24)
        return FixedPicturePalette();
    return {};
}

HPALETTE CreateLogicalPalette(const std::vector<PaletteColour>& colours)
{
    // An empty list must stop here, because size() - 1 below would wrap around.
    if (colours.empty() || colours.size() > kMaxEntries)
        return nullptr;
    // LOGPALETTE declares one entry; the rest follow it.
    const size_t bytes = sizeof(LOGPALETTE) + (colours.size() - 1) * sizeof(PALETTEENTRY);
    // GDI copies the entries, so this buffer may go on return; the caller owns the palette handle.
    auto storage = std::make_unique<uint8_t[]>(bytes);
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.get());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(colours.size());
    for (size_t i = 0; i < colours.size(); ++i)
        palette->palPalEntry[i] = PALETTEENTRY{colours[i].red, colours[i].green, colours[i].blue, 0};
    return ::CreatePalette(palette);
}

HPALETTE CreatePicturePalette(const void* dib)
{
    return CreateLogicalPalette(PicturePaletteColours(dib));
}

/*
 * Turns the bytes of a 16-colour bitmap into a screen bitmap in the current system colours.
 * MakeSysColorBitmap checks the header and sizes, copies the colour table into a buffer of its
 * own, has MapSysColorTable change that copy, and draws the untouched pixels through it. The
 * source bytes are never written to, so they can be used again after the colours change.
 */
#include "app/SysColorBitmap.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
struct FixedColour
{
    BYTE red, green, blue;
    // A pointer to a member keeps the table constant while the actual colours come with each call.
    COLORREF SysColorSet::*replacement;
};

// The first row alone is the one-colour form.
constexpr FixedColour kFixedColours[] = {
    {0, 128, 128, &SysColorSet::window},
    {0, 0, 0, &SysColorSet::buttonText},
    {128, 128, 128, &SysColorSet::shadow},
    {192, 192, 192, &SysColorSet::face},
    {255, 255, 255, &SysColorSet::highlight},
};

constexpr size_t kTableEntries = 16;
}

SysColorSet CurrentSysColors()
{
    return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNSHADOW),
            GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNHIGHLIGHT)};
}

void MapSysColorTable(RGBQUAD* table, size_t count, bool oneColour, const SysColorSet& colours)
{
    const size_t rows = oneColour ? 1 : std::size(kFixedColours);
    for (size_t i = 0; i < count; ++i) {
        RGBQUAD& entry = table[i];
        for (size_t r = 0; r < rows; ++r) {
            const FixedColour& fixed = kFixedColours[r];
            if (entry.rgbRed != fixed.red || entry.rgbGreen != fixed.green || entry.rgbBlue != fixed.blue)
                continue;
            const COLORREF colour = colours.*fixed.replacement;
            entry.rgbRed = GetRValue(colour);
            entry.rgbGreen = GetGValue(colour);
            entry.rgbBlue = GetBValue(colour);
            entry.rgbReserved = 0;
            // Stops at the first match; going on would compare the new colour with the later rows
            // and could replace it twice.
            break;
        }
    }
}

HBITMAP MakeSysColorBitmap(const void* dib, size_t size, bool oneColour, const SysColorSet& colours)
{
    const auto* bytes = static_cast<const uint8_t*>(dib);
    BITMAPINFOHEADER header;
    if (bytes == nullptr || size < sizeof header)
        return nullptr;
    std::memcpy(&header, bytes, sizeof header);
    // A longer header is accepted as long as it fits in the data. Width must be positive, but a
    // negative height is valid and means the rows are stored top down.
    if (header.biSize < sizeof header || header.biSize > size || header.biPlanes != 1 || header.biBitCount != 4 ||
        header.biCompression != BI_RGB || header.biClrUsed > kTableEntries || header.biWidth <= 0 ||
        header.biHeight == 0)
        return nullptr;
    // Zero used colours means a full table of 16 by the bitmap format.
    const uint64_t entries = header.biClrUsed != 0 ? header.biClrUsed : kTableEntries;
    const uint64_t width = static_cast<uint64_t>(header.biWidth);
    // Widened to 64 bits before the sign is changed, because the lowest 32-bit value has no
    // positive counterpart.
    const uint64_t height = header.biHeight < 0 ? 0 - static_cast<int64_t>(header.biHeight) : header.biHeight;
    // Rows are padded to four bytes: a width of 10 needs 40 bits, which rounds up to two 32-bit
    // units, so 8 bytes.
    const uint64_t stride = (width * 4 + 31) / 32 * 4;
    // A 40-byte header with 16 entries of 4 bytes puts the pixels at 104.
    const uint64_t pixelsAt = header.biSize + entries * sizeof(RGBQUAD);
    // The sum is made in 64 bits and cannot wrap, so it proves that every row lies within the
    // data.
    if (width > 0x7FFF || height > 0x7FFF || pixelsAt + stride * height > size)
        return nullptr;

    // The header with a table of 16 entries: the ones the bitmap has, then zeros.
    std::vector<uint8_t> info(sizeof header + kTableEntries * sizeof(RGBQUAD), 0);
    // Only the basic header is copied, so its size field must say so; the system looks for the
    // colour table right behind that many bytes.
    header.biSize = sizeof header;
    header.biClrUsed = static_cast<DWORD>(entries);
    std::memcpy(info.data(), &header, sizeof header);
    auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof header);
    // The size field was just overwritten, so the table's place in the source is worked back from
    // the start of the pixels.
    std::memcpy(table, bytes + (pixelsAt - entries * sizeof(RGBQUAD)), entries * sizeof(RGBQUAD));
    MapSysColorTable(table, entries, oneColour, colours);

    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    // The bitmap is made from the screen's context, since one made from a new memory context would
    // be monochrome.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (bitmap == nullptr || memory == nullptr) {
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        if (memory != nullptr)
            DeleteDC(memory);
        return nullptr;
    }
    HGDIOBJ old = SelectObject(memory, bitmap);
    const int lines = StretchDIBits(memory, 0, 0, w, h, 0, 0, w, h, bytes + pixelsAt,
                                    reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
    // The bitmap must be out of the context before it is deleted or handed to the caller.
    SelectObject(memory, old);
    DeleteDC(memory);
    if (lines <= 0) {
        DeleteObject(bitmap);
        return nullptr;
    }
    // The caller owns the bitmap and frees it with DeleteObject.
    return bitmap;
}

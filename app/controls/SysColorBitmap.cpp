/*
 * Recolours stored bitmaps to the current system colours by editing a copy of their colour table,
 * leaving the pixel data alone. LoadSysColorBitmap hands a resource to MakeToolColorBitmap; that
 * and MakeSysColorBitmap let ReadPackedDib find the parts and give DrawMappedDib the table mapper
 * to apply. DrawMappedDib then renders the pixels into a new screen-compatible bitmap. Failures
 * come back as null, and a returned bitmap belongs to the caller, who frees it with DeleteObject.
 */
#include "app/controls/SysColorBitmap.h"

#include "app/controls/PackedDib.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
struct FixedColour
{
    BYTE red, green, blue;
    // A member pointer, not a colour, so the table can be constant while the system colours are
    // supplied per call.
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

// The bars' colours: the same rows but teal. Only the first 16 entries are
// looked at, as the bars' pictures are drawn with the 16 standard colours.
constexpr size_t kToolColoursFrom = 1;
constexpr size_t kTableEntries = 16;

// RGBQUAD stores blue first and COLORREF red first, so the channels are copied by name.
void SetEntry(RGBQUAD& entry, COLORREF colour)
{
    entry.rgbRed = GetRValue(colour);
    entry.rgbGreen = GetGValue(colour);
    entry.rgbBlue = GetBValue(colour);
    entry.rgbReserved = 0;
}

// Searches rows from up to but not including to, and matches exactly: (0, 128, 129) is not teal.
const FixedColour* FindFixed(const RGBQUAD& entry, size_t from, size_t to)
{
    for (size_t r = from; r < to; ++r) {
        const FixedColour& fixed = kFixedColours[r];
        if (entry.rgbRed == fixed.red && entry.rgbGreen == fixed.green && entry.rgbBlue == fixed.blue)
            return &fixed;
    }
    return nullptr;
}

using TableMapper = std::function<void(RGBQUAD* table, size_t count)>;

// Draws the DIB's pixels into a new screen-compatible bitmap through its
// table as mapper changes it; drawDc (or a context of its own) does the drawing.
HBITMAP DrawMappedDib(const uint8_t* bytes, const PackedDibLayout& layout, const TableMapper& mapper, HDC drawDc)
{
    // The header as the bitmap has it less any extension, then its table.
    std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + std::max<size_t>(layout.tableEntries, 1) * sizeof(RGBQUAD), 0);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = layout.width;
    header.biHeight = layout.height;
    header.biPlanes = 1;
    header.biBitCount = layout.bitCount;
    header.biCompression = BI_RGB;
    header.biClrUsed = static_cast<DWORD>(layout.tableEntries);
    std::memcpy(info.data(), &header, sizeof header);
    auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof header);
    // The mapper changes this copy; the source bytes may be a resource, which is read-only.
    std::memcpy(table, bytes + layout.tableOffset, layout.tableEntries * sizeof(RGBQUAD));
    mapper(table, layout.tableEntries);

    // The bitmap is made from the screen's context because a fresh memory context holds a
    // monochrome bitmap, and one compatible with it would be monochrome too.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, layout.width, layout.rows);
    HDC memory = drawDc != nullptr ? drawDc : CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (bitmap == nullptr || memory == nullptr) {
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        // A context passed in by the caller is never deleted here, on this path or below.
        if (memory != nullptr && memory != drawDc)
            DeleteDC(memory);
        return nullptr;
    }
    HGDIOBJ old = SelectObject(memory, bitmap);
    const int lines = StretchDIBits(memory, 0, 0, layout.width, layout.rows, 0, 0, layout.width, layout.rows,
                                    bytes + layout.bitsOffset, reinterpret_cast<const BITMAPINFO*>(info.data()),
                                    DIB_RGB_COLORS, SRCCOPY);
    // The old bitmap goes back first: the new one must not stay selected when it is deleted or
    // handed out, and a caller's context gets its own bitmap back.
    SelectObject(memory, old);
    if (memory != drawDc)
        DeleteDC(memory);
    if (lines <= 0) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}
}

SysColorSet CurrentSysColors()
{
    // The values are assigned by position, so this order must follow the members of SysColorSet.
    return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNSHADOW),
            GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNHIGHLIGHT)};
}

void MapSysColorTable(RGBQUAD* table, size_t count, bool oneColour, const SysColorSet& colours)
{
    const size_t rows = oneColour ? 1 : std::size(kFixedColours);
    // Each entry is matched once, by its original colour. If the window colour is white, a teal
    // entry becomes white and is not then taken for the highlight row.
    for (size_t i = 0; i < count; ++i) {
        if (const FixedColour* fixed = FindFixed(table[i], 0, rows))
            SetEntry(table[i], colours.*fixed->replacement);
    }
}

void MapToolColorTable(RGBQUAD* table, size_t count, bool white, const SysColorSet& colours)
{
    for (size_t i = 0; i < count && i < kTableEntries; ++i) {
        const FixedColour* fixed = FindFixed(table[i], kToolColoursFrom, std::size(kFixedColours));
        if (fixed == nullptr)
            continue;
        // With white set, black still becomes the button text colour while the greys and white
        // turn white: (128, 128, 128) gives (255, 255, 255). Teal matches no row here and stays.
        const bool black = fixed->replacement == &SysColorSet::buttonText;
        SetEntry(table[i], white && !black ? RGB(255, 255, 255) : colours.*fixed->replacement);
    }
}

HBITMAP MakeSysColorBitmap(const void* dib, size_t size, bool oneColour, const SysColorSet& colours)
{
    PackedDibLayout layout;
    if (!ReadPackedDib(dib, size, layout) || layout.bitCount != 4)
        return nullptr;
    return DrawMappedDib(static_cast<const uint8_t*>(dib), layout,
                         [&](RGBQUAD* table, size_t count) { MapSysColorTable(table, count, oneColour, colours); },
                         nullptr);
}

HBITMAP MakeToolColorBitmap(const void* dib, size_t size, bool white, const SysColorSet& colours, HDC drawDc)
{
    PackedDibLayout layout;
    if (!ReadPackedDib(dib, size, layout))
        return nullptr;
    return DrawMappedDib(static_cast<const uint8_t*>(dib), layout,
                         [&](RGBQUAD* table, size_t count) { MapToolColorTable(table, count, white, colours); },
                         drawDc);
}

HBITMAP LoadSysColorBitmap(HINSTANCE module, const char* resource, BOOL white)
{
    // A bitmap resource has no file header and starts at its info header, which is the packed form
    // ReadPackedDib takes.
    HRSRC found = FindResourceA(module, resource, reinterpret_cast<LPCSTR>(RT_BITMAP));
    if (found == nullptr)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        return nullptr;
    return MakeToolColorBitmap(bytes, SizeofResource(module, found), white != FALSE, CurrentSysColors());
}

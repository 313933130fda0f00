/*
 * Keeps a private copy of a bitmap resource and stretches it onto a device context.
 * LoadBitmapResource fills the DIB but makes no palette; SetPaletteColour builds one from the
 * loaded colour table, so it has to come after the load. Paint uses whichever palette is present
 * and works without one.
 */
#include "views/Dib.h"

#include "views/DibMemory.h"
#include "views/PicturePalette.h"

#include "app/controls/PackedDib.h"
#include "framework/ResourceHandle.h"
#include "zipformat/ByteOrder.h"

#include <cstring>

CDib::CDib() = default;

CDib::~CDib() = default;

BITMAPINFO* CDib::LoadBitmapResource(const char* name)
{
    // The old picture and palette go first, so a failed load leaves the object empty.
    Free();
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceA(module, name, MAKEINTRESOURCEA(2));   // RT_BITMAP
    if (found == nullptr)
        return nullptr;
    const DWORD size = ::SizeofResource(module, found);
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    PackedDibLayout layout;
    // The layout is checked against the resource size before copying, because Paint later relies
    // on the header to find the bits.
    if (bytes == nullptr || !ReadPackedDib(bytes, size, layout))
        return nullptr;
    DibBlock copy(static_cast<uint8_t*>(AllocDibMemory(size)));
    if (!copy)
        return nullptr;
    std::memcpy(copy.get(), bytes, size);
    m_pDib = std::move(copy);
    return GetDib();
}

BOOL CDib::Paint(CDC* dc, const RECT& dest, const RECT& source, BOOL useSourceOrigin)
{
    if (!m_pDib || dc == nullptr)
        return FALSE;
    CPalette* old = nullptr;
    if (m_palette.m_hObject != nullptr) {
        old = dc->SelectPalette(&m_palette, FALSE);
        dc->RealizePalette();
    }
    dc->SetStretchBltMode(COLORONCOLOR);
    const int x = useSourceOrigin ? source.left : 0;
    const int y = useSourceOrigin ? source.top : 0;
    const int lines = ::StretchDIBits(dc->GetSafeHdc(), dest.left, dest.top, dest.right - dest.left,
                                      dest.bottom - dest.top, x, y, source.right - source.left,
                                      source.bottom - source.top, m_pDib.get() + PackedDibTable(m_pDib.get()).bitsOffset,
                                      GetDib(), DIB_RGB_COLORS, SRCCOPY);
    // The palette must not stay selected: Free deletes it.
    if (old != nullptr)
        dc->SelectPalette(old, FALSE);
    // StretchDIBits reports failure as 0 or GDI_ERROR, depending on the cause.
    return lines != 0 && lines != static_cast<int>(GDI_ERROR);
}

// The two colour arguments have opposite byte orders: pure red is 0x00FF0000 as key, like a table
// entry, but 0x000000FF as a COLORREF.
BOOL CDib::SetPaletteColour(BOOL replace, DWORD key, COLORREF colour)
{
    m_palette.DeleteObject();
    if (!m_pDib)
        return FALSE;
    std::vector<PaletteColour> colours = ColourTablePalette(m_pDib.get());
    if (replace) {
        // Walks the DIB's 4-byte table entries in step with the colours made from them, so the
        // comparison uses the stored value.
        const uint8_t* entry = m_pDib.get() + PackedDibTable(m_pDib.get()).offset;
        for (PaletteColour& c : colours) {
            if (GetU32(entry) == key)
                c = PaletteColour{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
            entry += 4;
        }
    }
    HPALETTE palette = CreateLogicalPalette(colours);
    return palette != nullptr && m_palette.Attach(palette);
}

void CDib::Free()
{
    m_pDib.reset();
    m_palette.DeleteObject();
}

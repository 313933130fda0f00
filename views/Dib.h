// CDib: a packed DIB copied from one of the program's bitmap resources, with
// a palette made from its colour table, painted stretched into a rectangle.
// The statistics pane and the MDI background draw their pictures with it.
#pragma once

#include "views/DibBlock.h"

#include "framework/DC.h"
#include "framework/Palette.h"

class CDib
{
public:
    CDib();
    virtual ~CDib();
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    // Copies the bitmap resource (header, colour table and bits) from the
    // resource module, replacing any earlier one; nullptr when it is
    // missing, not an uncompressed DIB whose rows lie inside the resource,
    // or the copy cannot be had.
    BITMAPINFO* LoadBitmapResource(const char* name);
    BITMAPINFO* LoadBitmapResource(UINT id) { return LoadBitmapResource(MAKEINTRESOURCEA(id)); }

    // StretchDIBits of the source rectangle's size, from its origin (or from
    // 0, 0 when useSourceOrigin is FALSE; DIB origins are the lower-left
    // corner), into dest, through the palette when there is one.
    BOOL Paint(CDC* dc, const RECT& dest, const RECT& source, BOOL useSourceOrigin);

    // A new palette (version 0x300) of the colour table, with every entry
    // whose 32-bit value (blue, green, red, 0 from the low byte up) equals
    // key given the colour instead when replace is set. FALSE without a
    // table or when GDI refuses; the DIB's own table stays as it is.
    BOOL SetPaletteColour(BOOL replace, DWORD key, COLORREF colour);

    // The DIB and the palette go.
    void Free();

    BITMAPINFO* GetDib() const { return reinterpret_cast<BITMAPINFO*>(m_pDib.get()); }
    CPalette* GetPalette() { return m_palette.m_hObject != nullptr ? &m_palette : nullptr; }

private:
    DibBlock m_pDib;
    CPalette m_palette;
};

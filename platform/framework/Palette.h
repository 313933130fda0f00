// CPalette: a GDI logical palette.
#pragma once

#include "framework/GdiObject.h"

class CPalette : public CGdiObject
{
    DECLARE_DYNAMIC(CPalette)
public:
    static CPalette* FromHandle(HPALETTE palette) { return TemporaryWrapper<CPalette>(palette); }
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }

    // When GDI cannot make the palette, Attach receives a null handle and its result goes to the
    // caller.
    BOOL CreatePalette(const LOGPALETTE* logPalette) { return Attach(::CreatePalette(logPalette)); }
    BOOL CreateHalftonePalette(HDC dc) { return Attach(::CreateHalftonePalette(dc)); }
    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
    // Changes the logical palette only; the screen follows when the palette is next realised.
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries);
};

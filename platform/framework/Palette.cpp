/*
 * Passes palette reads and writes to GDI with the handle the object holds.
 */
#include "framework/Palette.h"

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

int CPalette::GetEntryCount() const
{
    // For a palette GetObject stores a 16-bit entry count, so the buffer is a WORD.
    WORD count = 0;
    return GetObject(sizeof count, &count) != 0 ? count : 0;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries);
}

UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries)
{
    return ::SetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries);
}

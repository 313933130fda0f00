// CBrush: a GDI brush.
#pragma once

#include "framework/GdiObject.h"

class CBitmap;

class CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    // The result of CreateSolidBrush is dropped here; a caller that must know whether it worked
    // uses the default constructor and calls it directly.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

    static CBrush* FromHandle(HBRUSH brush) { return TemporaryWrapper<CBrush>(brush); }
    // Lets a CBrush stand where a GDI call wants an HBRUSH; the wrapper keeps the handle.
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreateHatchBrush(int index, COLORREF color) { return Attach(::CreateHatchBrush(index, color)); }
    BOOL CreatePatternBrush(CBitmap* bitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* logBrush) { return Attach(::CreateBrushIndirect(logBrush)); }
    // System colour brushes are the system's: the wrapper never deletes one.
    BOOL CreateSysColorBrush(int index);
    int GetLogBrush(LOGBRUSH* logBrush) const { return GetObject(sizeof(LOGBRUSH), logBrush); }
};

// CRgn: a GDI region.
#pragma once

#include "framework/GdiObject.h"

// Wraps the GDI region calls around the handle held by the base class. The Create methods pass a
// new region to Attach and return its result. The other methods act on the region already held, so
// a handle must be attached before they are of use.
class CRgn : public CGdiObject
{
    DECLARE_DYNAMIC(CRgn)
public:
    static CRgn* FromHandle(HRGN region) { return TemporaryWrapper<CRgn>(region); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }

    BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(const RECT* rect) { return Attach(::CreateRectRgnIndirect(rect)); }
    BOOL CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode)
    {
        return Attach(::CreatePolygonRgn(points, count, fillMode));
    }
    // Reshapes the existing region and keeps its handle, unlike CreateRectRgn.
    void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn(static_cast<HRGN>(m_hObject), l, t, r, b); }
    // this := a combined with b by mode (RGN_AND, RGN_OR ...); the region type or ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y); }
    int GetRgnBox(RECT* rect) const { return ::GetRgnBox(static_cast<HRGN>(m_hObject), rect); }
};

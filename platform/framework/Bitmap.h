// CBitmap: a GDI bitmap.
#pragma once

#include "framework/GdiObject.h"

class CDC;

// Adds bitmap loading and creation to CGdiObject, whose m_hObject holds the handle.
class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    static CBitmap* FromHandle(HBITMAP bitmap) { return TemporaryWrapper<CBitmap>(bitmap); }
    // The object keeps the handle it gives out here, so deleting that handle elsewhere would leave
    // a stale one behind.
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    // From the resource module's bitmap resources.
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(const char* name);
    BOOL LoadOEMBitmap(UINT id);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    int GetBitmap(BITMAP* info) const { return GetObject(sizeof(BITMAP), info); }
};

/*
 * Makes pattern brushes from a bitmap's handle and wraps the brushes the system keeps for its
 * colours.
 */
#include "framework/Brush.h"

#include "framework/Bitmap.h"

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->GetSafeHandle())));
}

BOOL CBrush::CreateSysColorBrush(int index)
{
    DeleteObject();
    m_hObject = ::GetSysColorBrush(index);
    return m_hObject != nullptr;
}

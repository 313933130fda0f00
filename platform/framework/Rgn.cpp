/*
 * Combines regions into this one, whose GDI region must already exist; b may be null.
 */
#include "framework/Rgn.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(a->m_hObject),
                        b != nullptr ? static_cast<HRGN>(b->m_hObject) : nullptr, mode);
}

/*
 * Ties BeginPaint and EndPaint to the object's lifetime, with m_ps shared by both.
 */
#include "framework/PaintDC.h"

#include "framework/Wnd.h"

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->GetSafeHwnd())
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // EndPaint releases this DC, so the base class must not keep the handle.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

/*
 * Borrows a DC with GetDC; Detach before ReleaseDC keeps CDC from deleting it.
 */
#include "framework/ClientDC.h"

#include "framework/Wnd.h"

IMPLEMENT_DYNAMIC(CClientDC, CDC)

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(CWnd::HandleOf(wnd))
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

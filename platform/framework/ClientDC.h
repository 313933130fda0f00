// CClientDC: the DC of a window's client area (GetDC, ReleaseDC).
#pragma once

#include "framework/DC.h"

class CWnd;

class CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)
public:
    // nullptr: the whole screen.
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

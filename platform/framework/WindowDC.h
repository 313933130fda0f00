// CWindowDC: the DC of a whole window, frame included (GetWindowDC, ReleaseDC).
#pragma once

#include "framework/DC.h"

class CWnd;

class CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)
public:
    // nullptr: the whole screen.
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};

// CCustomSplitter: the splitter of the Explorer and Navigator windows. It
// paints flat bars in the window colour and a sunken two-line border in
// place of the framework's raised bars, and has a client edge of its own.
#pragma once

#include "framework/DC.h"

#include "framework/SplitterWnd.h"

class CCustomSplitter : public CSplitterWnd
{
    DECLARE_DYNAMIC(CCustomSplitter)
protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCTA cs);
    void OnPaint();
    // The same picture into a given DC (printing, captures).
    LRESULT OnPrintClient(WPARAM dc, LPARAM);
    void Paint(CDC& dc);
};

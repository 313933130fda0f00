// The DDE thread: its own hidden main frame and message loop, on which the
// DDE server runs. The application asks it to end by posting WM_QUIT to its
// frame and waits for it (bounded) before OLE goes.
#pragma once

#include "framework/WinThread.h"

class CDDThread : public CWinThread
{
    DECLARE_DYNCREATE(CDDThread)
public:
    CDDThread();
    ~CDDThread() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The hidden frame's window; null before it exists and after it went.
    HWND FrameWindow() const { return m_hFrame; }

private:
    volatile HWND m_hFrame = nullptr;
};

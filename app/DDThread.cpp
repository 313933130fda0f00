#include "app/DDThread.h"

#include "app/MainFrame.h"
#include "app/ProgramRes.h"

IMPLEMENT_DYNCREATE(CDDThread, CWinThread)

CDDThread::CDDThread() = default;

CDDThread::~CDDThread() = default;

BOOL CDDThread::InitInstance()
{
    auto* frame = new CMainFrame;
    // A frame that fails to load has deleted itself.
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW))
        return FALSE;
    m_pMainWnd = frame;
    m_hFrame = frame->m_hWnd;
    return TRUE;
}

int CDDThread::ExitInstance()
{
    m_hFrame = nullptr;
    return CWinThread::ExitInstance();
}

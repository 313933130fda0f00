#include "app/DDThread.h"

#include "app/DdeLink.h"
#include "app/MainFrame.h"
#include "app/ProgramRes.h"

IMPLEMENT_DYNCREATE(CDDThread, CWinThread)

CDDThread::CDDThread() = default;

CDDThread::~CDDThread() = default;

BOOL CDDThread::InitInstance()
{
    auto* frame = new CMainFrame;
    // A frame that fails to load has deleted itself; the thread then runs
    // on without a server, as its messages still need a loop.
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW))
        return TRUE;
    m_pMainWnd = frame;
    m_hFrame = frame->m_hWnd;
    return CDdeLink::StartServer();
}

int CDDThread::ExitInstance()
{
    CDdeLink::StopServer();
    HWND frame = m_hFrame;
    m_hFrame = nullptr;
    // The frame deletes itself with its window.
    if (frame != nullptr && ::IsWindow(frame))
        ::DestroyWindow(frame);
    m_pMainWnd = nullptr;
    return CWinThread::ExitInstance();
}

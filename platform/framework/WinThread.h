// CWinThread: a thread with its own message loop and main window. A thread
// started by run-time class runs InitInstance, then Run (the loop) until
// WM_QUIT, then ExitInstance; a worker thread runs one function.
#pragma once

#include "framework/CmdTarget.h"

class CWnd;

using AFX_THREADPROC = UINT(__cdecl*)(LPVOID);

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    CWinThread(AFX_THREADPROC proc, LPVOID param);
    ~CWinThread() override;

    BOOL CreateThread(DWORD createFlags = 0, UINT stackSize = 0, LPSECURITY_ATTRIBUTES security = nullptr);
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    DWORD SuspendThread() { return ::SuspendThread(m_hThread); }
    BOOL SetThreadPriority(int priority) { return ::SetThreadPriority(m_hThread, priority); }
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return ::PostThreadMessageA(m_nThreadID, message, wParam, lParam);
    }
    operator HANDLE() const { return m_hThread; }

    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();
    // One message: false at WM_QUIT. Messages go through PreTranslateMessage.
    virtual BOOL PumpMessage();
    // count: calls since the last message; true asks for more idle time.
    virtual BOOL OnIdle(LONG count);
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Messages after which the loop idles again (not mouse moves in place, paints or timers).
    static BOOL IsIdleMessage(const MSG* msg);
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

    CWnd* m_pMainWnd = nullptr;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;   // the object is deleted when its thread ends
    MSG m_msgCur{};

protected:
    DECLARE_MESSAGE_MAP()

    // Thread messages (no window) go through this object's map: ON_THREAD_MESSAGE.
    BOOL DispatchThreadMessage(MSG* msg);

private:
    static unsigned __stdcall ThreadEntry(void* self);
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
};

// The thread object of the calling thread (the application's when none).
CWinThread* AfxGetThread();

// Destroys the top-level windows of the calling thread that belong to
// framework objects. A thread that ends with such windows would have them
// destroyed by the system after its state (handle maps) is gone.
void AfxDestroyThreadWindows();

// A new thread of that class (derived from CWinThread), or nullptr.
CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD createFlags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
// A worker thread running proc(param).
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD createFlags = 0, LPSECURITY_ATTRIBUTES security = nullptr);

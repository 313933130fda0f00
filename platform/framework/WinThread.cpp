/*
 * Starts threads and runs their message loops. AfxBeginThread creates the object and a suspended
 * system thread, sets the priority and resumes it; ThreadEntry then runs either the worker
 * function or InitInstance and Run. Run alternates between idle work and PumpMessage, which leaves
 * the message in m_msgCur for the idle test and for the exit code. Per-thread state holds the
 * thread object and the handle maps, so windows have to be destroyed before that state is freed.
 */
#include "framework/WinThread.h"

#include "framework/FrameWnd.h"
#include "framework/Menu.h"
#include "framework/ThreadState.h"
#include "framework/WinApp.h"

#include <algorithm>
#include <process.h>
#include <vector>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC proc, LPVOID param) : m_pfnThreadProc(proc), m_pThreadParams(param)
{
}

CWinThread::~CWinThread()
{
    if (m_hThread != nullptr)
        CloseHandle(m_hThread);
}

CWinThread* AfxGetThread()
{
    // A thread whose state names no thread object, such as the one running AfxWinMain, gets the
    // application object.
    CWinThread* thread = GetThreadState().thread;
    return thread != nullptr ? thread : AfxGetApp();
}

unsigned __stdcall CWinThread::ThreadEntry(void* self)
{
    auto* thread = static_cast<CWinThread*>(self);
    // Set before any user code runs, so that AfxGetThread finds this object from InitInstance or
    // the worker function.
    GetThreadState().thread = thread;
    int code;
    if (thread->m_pfnThreadProc != nullptr)
        code = static_cast<int>(thread->m_pfnThreadProc(thread->m_pThreadParams));
    else if (thread->InitInstance())
        code = thread->Run();
    else
        code = thread->ExitInstance();
    // The thread object and the handle maps must still exist here, because FinishNcDestroy uses
    // both while the windows go.
    AfxDestroyThreadWindows();
    GetThreadState().thread = nullptr;
    if (thread->m_bAutoDelete)
        delete thread;
    // Freed last, as the destruction of the windows and of the thread object may still need the
    // state.
    FreeThreadState();
    return static_cast<unsigned>(code);
}

BOOL CWinThread::CreateThread(DWORD createFlags, UINT stackSize, LPSECURITY_ATTRIBUTES security)
{
    unsigned id = 0;
    // The thread is created suspended whatever the caller asked for, so m_hThread and m_nThreadID
    // are stored before it can run, and perhaps delete this object.
    uintptr_t handle = _beginthreadex(security, stackSize, &ThreadEntry, this, createFlags | CREATE_SUSPENDED, &id);
    if (handle == 0)
        return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(handle);
    m_nThreadID = id;
    if (!(createFlags & CREATE_SUSPENDED))
        ::ResumeThread(m_hThread);
    return TRUE;
}

namespace
{
CWinThread* Begin(CWinThread* thread, int priority, UINT stackSize, DWORD createFlags,
                  LPSECURITY_ATTRIBUTES security)
{
    // Kept suspended until the priority is set; a caller who passed CREATE_SUSPENDED must resume
    // the thread itself.
    if (!thread->CreateThread(createFlags | CREATE_SUSPENDED, stackSize, security)) {
        // No thread ran, so ThreadEntry will not delete the object and it is deleted here.
        delete thread;
        return nullptr;
    }
    thread->SetThreadPriority(priority);
    if (!(createFlags & CREATE_SUSPENDED))
        thread->ResumeThread();
    return thread;
}
}

CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority, UINT stackSize, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES security)
{
    if (threadClass == nullptr || !threadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread)))
        return nullptr;
    auto* thread = static_cast<CWinThread*>(threadClass->CreateObject());
    if (thread == nullptr)
        return nullptr;
    return Begin(thread, priority, stackSize, createFlags, security);
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority, UINT stackSize, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES security)
{
    return Begin(new CWinThread(proc, param), priority, stackSize, createFlags, security);
}

BOOL CWinThread::InitInstance()
{
    // A class that wants a message loop must override this and return TRUE; otherwise ThreadEntry
    // goes straight to ExitInstance.
    return FALSE;
}

int CWinThread::ExitInstance()
{
    // After WM_QUIT this is the value given to PostQuitMessage. If no message was ever fetched,
    // m_msgCur is still zeroed and the result is 0.
    return static_cast<int>(m_msgCur.wParam);
}

int CWinThread::Run()
{
    bool idle = true;
    LONG idleCount = 0;
    MSG msg;
    for (;;) {
        // With the base OnIdle, call 0 returns TRUE and call 1 returns FALSE, so after two idle
        // calls the loop blocks in GetMessage until a message comes.
        while (idle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = false;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    // Thread messages have no window to be dispatched to, so they are offered to this object's map
    // first; an unhandled one takes the normal path.
    if (m_msgCur.hwnd == nullptr && DispatchThreadMessage(&m_msgCur))
        return TRUE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::DispatchThreadMessage(MSG* msg)
{
    const MessageMapEntry* entry = FindMessageEntry(msg->message);
    if (entry == nullptr)
        return FALSE;
    MessageArgs args{msg->message, msg->wParam, msg->lParam, 0, nullptr, 0, true};
    return CallEntry(entry, args);
}

BOOL CWinThread::PreTranslateMessage(MSG* msg)
{
    CWnd* main = GetMainWnd();
    if (CWnd::WalkPreTranslateTree(CWnd::HandleOf(main), msg))
        return TRUE;
    // A message for a window outside the main window (a modeless window)
    // still gets the main window's accelerators.
    if (main != nullptr && msg->hwnd != nullptr) {
        CWnd* wnd = CWnd::FromHandle(msg->hwnd);
        if (wnd->GetTopLevelParent()->GetSafeHwnd() != main->m_hWnd)
            return main->PreTranslateMessage(msg);
    }
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(const MSG* msg)
{
    static thread_local POINT lastMouse{-1, -1};
    static thread_local UINT lastMouseMessage = 0;
    if (msg->message == WM_MOUSEMOVE || msg->message == WM_NCMOUSEMOVE) {
        // The system can send mouse moves although the pointer stayed put; counting them would
        // restart idle work over and over.
        if (msg->message == lastMouseMessage && msg->pt.x == lastMouse.x && msg->pt.y == lastMouse.y)
            return FALSE;
        lastMouse = msg->pt;
        lastMouseMessage = msg->message;
        return TRUE;
    }
    return msg->message != WM_PAINT && msg->message != 0x0118 /* the system's caret timer */;
}

BOOL CWinThread::OnIdle(LONG count)
{
    ThreadState& state = GetThreadState();
    if (count <= 0) {
        // Tool bars and other idle-updated windows refresh their commands' state.
        std::vector<CWnd*> targets(state.frames.begin(), state.frames.end());
        // The main window goes first, unless it is already among the frames, where a second entry
        // would update it twice.
        if (CWnd* main = GetMainWnd(); main != nullptr && main->m_hWnd != nullptr &&
                                       std::find(targets.begin(), targets.end(), main) == targets.end())
            targets.insert(targets.begin(), main);
        for (CWnd* wnd : targets) {
            if (wnd->m_hWnd == nullptr || !wnd->IsWindowVisible())
                continue;
            AfxCallWndProc(wnd, wnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            wnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    } else if (count == 1) {
        // Temporary wrappers made by FromHandle end here, so such a pointer must not be kept
        // across a return to the message loop.
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
    }
    return count < 1;
}

void AfxDestroyThreadWindows()
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    // The handles were collected first because destroying windows changes the list being
    // enumerated. Destroying an owner also destroys its owned windows, hence the IsWindow test on
    // each handle.
    for (HWND window : windows)
        if (::IsWindow(window) && CWnd::FromHandlePermanent(window) != nullptr)
            ::DestroyWindow(window);
}

// A thread started by run-time class runs its own loop and main window.
#include "framework/framework.h"

#include <gtest/gtest.h>

namespace
{
constexpr UINT WM_TEST_PING = WM_APP + 1;

// Carries results from the started thread to the test. It lives on the test's stack, so the thread
// must have ended before it goes away. Fields are read only after the event or the thread handle
// has been waited for.
struct ThreadReport
{
    // Manual reset and initially not signalled: once set it stays set, so it doesn't matter
    // whether the test starts waiting before or after.
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND window = nullptr;
    DWORD windowThread = 0;
    DWORD pingThread = 0;
    bool pingSawItsMainWindow = false;
    bool exited = false;
    ~ThreadReport() { CloseHandle(ready); }
};
ThreadReport* g_report = nullptr;

class PingWindow : public CWnd
{
protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnPing(WPARAM, LPARAM)
    {
        g_report->pingThread = GetCurrentThreadId();
        // The main window is looked up for the current thread, so this holds only if the new
        // thread has its own.
        g_report->pingSawItsMainWindow = AfxGetMainWnd() == this;
        DestroyWindow();   // the main window going ends the thread's loop
        return 0;
    }
    // Runs as the last step of the window's destruction. After DestroyWindow returns in OnPing the
    // object is gone, which is why the report is filled in before that call.
    void PostNcDestroy() override { delete this; }
};

BEGIN_MESSAGE_MAP(PingWindow, CWnd)
    ON_MESSAGE(WM_TEST_PING, OnPing)
END_MESSAGE_MAP()

class CPingThread : public CWinThread
{
    DECLARE_DYNCREATE(CPingThread)
public:
    BOOL InitInstance() override
    {
        auto* wnd = new PingWindow;
        if (!wnd->CreateEx(0, nullptr, "ping", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = wnd;
        g_report->window = wnd->m_hWnd;
        g_report->windowThread = GetCurrentThreadId();
        // Signalled last, after the window and thread id are stored, so the waiting test sees
        // both.
        SetEvent(g_report->ready);
        return TRUE;
    }
    int ExitInstance() override
    {
        g_report->exited = true;
        // Becomes the thread's exit code, which the test reads back as 7.
        return 7;
    }
};

IMPLEMENT_DYNCREATE(CPingThread, CWinThread)
}

TEST(Thread, BeginThreadByClassRunsItsOwnLoopAndMainWindow)
{
    ThreadReport report;
    // Set before the thread is resumed, because InitInstance already writes through this pointer.
    g_report = &report;
    // Started suspended so that auto-delete can be turned off before the thread runs. Otherwise it
    // could finish and delete its object while the test still needs the handle.
    CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CPingThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(thread->IsKindOf(RUNTIME_CLASS(CPingThread)));
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();

    // Generous limits only guard against a hang; nothing here is timed.
    ASSERT_EQ(WaitForSingleObject(report.ready, 20000), WAIT_OBJECT_0);
    EXPECT_NE(report.windowThread, GetCurrentThreadId());
    EXPECT_EQ(CWnd::FromHandlePermanent(report.window), nullptr);   // the map is the other thread's
    ASSERT_TRUE(PostMessageA(report.window, WM_TEST_PING, 0, 0));
    // Waiting for the thread's end makes the remaining fields final. Posting the ping destroys the
    // window, which ends the loop and leads through ExitInstance to this point.
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 20000), WAIT_OBJECT_0);

    EXPECT_EQ(report.pingThread, report.windowThread);
    EXPECT_TRUE(report.pingSawItsMainWindow);
    EXPECT_TRUE(report.exited);
    DWORD code = 0;
    GetExitCodeThread(thread->m_hThread, &code);
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(thread->m_pMainWnd, nullptr);
    // With auto-delete off, the object belongs to the test.
    delete thread;
    g_report = nullptr;
}

TEST(Thread, RefusesAClassThatIsNoThread)
{
    // CWnd has a run-time class but isn't derived from CWinThread, so the request is refused with
    // null and no thread starts.
    EXPECT_EQ(AfxBeginThread(RUNTIME_CLASS(CWnd)), nullptr);
}

TEST(Thread, WorkerThreadRunsItsFunction)
{
    // Static, so the lambda can use it without a capture; only a lambda without captures converts
    // to the plain function pointer a worker thread takes.
    static int seen = 0;
    static int given = 5;
    CWinThread* thread = AfxBeginThread(
        [](LPVOID param) -> UINT {
            seen = *static_cast<int*>(param);
            return 3;
        },
        &given, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 20000), WAIT_OBJECT_0);
    EXPECT_EQ(seen, 5);
    delete thread;
}

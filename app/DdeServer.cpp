// The DDE server: its instance and names, the callback, and the hand-over
// of each request to the user-interface thread.
//
// A request that the callback carries out (a poke's handler, a command) is
// posted to the application's main frame as a DdeRequest and run there;
// the DDE thread meanwhile dispatches its own messages until the request is
// done, so that another client's EXECUTE reaches the callback and is
// refused at once (busy), not queued behind the first. Should the main
// frame go before it ran the request, the wait ends and the request is
// abandoned: the frame never runs it later.
#include "app/DdeLink.h"

#include "app/DdeCommand.h"
#include "engine/job/Operation.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"
#include "operations/ArchiveActionRequest.h"
#include "operations/Dragger.h"
#include "operations/TipOfTheDayDlg.h"
#include "win32/DdeInstance.h"

#include <algorithm>
#include <memory>
#include <mutex>

HGLOBAL DdeFileList = nullptr;
char DdeLastPath[MAX_PATH] = {};
BYTE g_bDdeBusy = 0;
std::atomic<BYTE> g_bDdeConversation{0};

namespace
{
constexpr const char* kServiceName = "VexloServer";
constexpr const char* kTopicName = "System";
// How often a wait looks again for the end of the program.
constexpr DWORD kWaitSliceMs = 100;

DdeInstance g_instance;
HSZ g_hszService = nullptr;
HSZ g_hszTopic = nullptr;

std::mutex g_hooksMutex;
DdeServerHooks g_hooks;

HDDEDATA Answer(ULONG_PTR value)
{
    return reinterpret_cast<HDDEDATA>(value);
}

// A WM_QUIT waits in this thread's queue: the program is ending.
bool QuitPending()
{
    MSG msg;
    return ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

// Waits for the start-up event. Only sent messages are dispatched meanwhile
// (a broadcast of another process must not hang on this thread), nothing
// posted; false when the program ends first.
bool WaitForStart()
{
    HANDLE event = CDdeLink::StartEvent();
    if (event == nullptr)
        return true;
    for (;;) {
        const DWORD woke = ::MsgWaitForMultipleObjects(1, &event, FALSE, kWaitSliceMs, QS_SENDMESSAGE);
        if (woke == WAIT_OBJECT_0)
            return true;
        if (woke == WAIT_FAILED)
            return false;
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        if (QuitPending())
            return false;
    }
}

HWND ApplicationFrame()
{
    CWinApp* app = AfxGetApp();
    CWnd* frame = app != nullptr ? app->m_pMainWnd : nullptr;
    return frame != nullptr && ::IsWindow(frame->m_hWnd) ? frame->m_hWnd : nullptr;
}
} // namespace

struct DdeRequest
{
    enum State : int
    {
        pending,
        running,
        done,
        abandoned,
    };
    std::function<BOOL()> work;
    std::atomic<int> state{pending};
    BOOL result = FALSE;
    HANDLE finished = nullptr;

    ~DdeRequest()
    {
        if (finished != nullptr)
            ::CloseHandle(finished);
    }
};

UINT DdeRequestMessage()
{
    static const UINT message = ::RegisterWindowMessageA("QMX32 DDE request");
    return message;
}

LRESULT RunDdeRequest(WPARAM wParam)
{
    std::unique_ptr<std::shared_ptr<DdeRequest>> held(reinterpret_cast<std::shared_ptr<DdeRequest>*>(wParam));
    if (!held || !*held)
        return 0;
    DdeRequest& request = **held;
    int expected = DdeRequest::pending;
    if (!request.state.compare_exchange_strong(expected, DdeRequest::running))
        return 0;
    request.result = request.work();
    request.state = DdeRequest::done;
    ::SetEvent(request.finished);
    return 1;
}

namespace
{
// Runs work on the user-interface thread and waits for it, dispatching
// this thread's messages. Without an application frame (or on its own
// thread) the work runs here. FALSE when it did not run.
BOOL RunOnUserInterface(std::function<BOOL()> work)
{
    const HWND frame = ApplicationFrame();
    if (frame == nullptr || ::GetWindowThreadProcessId(frame, nullptr) == ::GetCurrentThreadId())
        return work();
    auto request = std::make_shared<DdeRequest>();
    request->work = std::move(work);
    request->finished = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (request->finished == nullptr)
        return FALSE;
    auto* message = new std::shared_ptr<DdeRequest>(request);
    if (!::PostMessageA(frame, DdeRequestMessage(), reinterpret_cast<WPARAM>(message), 0)) {
        delete message;
        return FALSE;
    }
    bool quit = false;
    for (;;) {
        const DWORD woke = ::MsgWaitForMultipleObjects(1, &request->finished, FALSE, kWaitSliceMs, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0)
            break;
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Kept for the thread's own loop once this request is done.
                quit = true;
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        int expected = DdeRequest::pending;
        if (!::IsWindow(frame) && request->state.compare_exchange_strong(expected, DdeRequest::abandoned))
            break;
    }
    if (quit)
        ::PostQuitMessage(0);
    return request->state == DdeRequest::done ? request->result : FALSE;
}

HDDEDATA Request(HSZ item)
{
    if (!WaitForStart())
        return nullptr;
    int index = -1;
    FindDdeItem(item, index);
    BYTE answer = 0;
    switch (index) {
    case ddeItemQDefMenuFlag: answer = g_Dragger.m_bLeftDrag != 0 ? 1 : 0; break;
    case ddeItemQZipSource:
        answer = g_Dragger.m_bDragRunning != 0 && g_Dragger.DragSourceType == kDragSourceMembers ? 1 : 0;
        break;
    default: return nullptr;
    }
    return ::DdeCreateDataHandle(g_instance.Id(), &answer, 1, 0, item, CF_TEXT, 0);
}

void Poke(int index, const std::string& text)
{
    const bool undefined = text == "~undefined";
    switch (index) {
    case ddeItemTarget:
        if (undefined)
            CDdeLink::ClearTarget();
        else
            CDdeLink::SetTarget(text.c_str());
        break;
    case ddeItemUzTarget:
        if (undefined)
            CDdeLink::SetTargetToSourceFolder();
        else
            CDdeLink::SetTarget(text.c_str());
        break;
    case ddeItemUzSource:
        if (!g_Dragger.m_bDragRunning)
            CDdeLink::SetSource(text.c_str());
        break;
    case ddeItemFileList:
        if (g_Dragger.m_bDragRunning)
            break;
        if (DdeFileList != nullptr) {
            // The drag manager appends to its current block; the list is
            // made current for the append only.
            const HGLOBAL otherBlock = g_Dragger.m_hCurrentBlock;
            const int otherSize = g_Dragger.m_nFileListSize;
            g_Dragger.m_hCurrentBlock = DdeFileList;
            g_Dragger.m_nFileListSize = static_cast<int>(::GlobalSize(DdeFileList));
            DdeFileList = g_Dragger.AddDropFile(text.c_str());
            g_Dragger.m_hCurrentBlock = otherBlock;
            g_Dragger.m_nFileListSize = otherSize;
        }
        lstrcpynA(DdeLastPath, text.c_str(), sizeof DdeLastPath);
        break;
    default: break;
    }
}

HDDEDATA PokeTransaction(HSZ item, HDDEDATA data)
{
    if (!WaitForStart())
        return Answer(DDE_FNOTPROCESSED);
    // A running job's target, source and list never change under it.
    if (g_bDdeBusy)
        return Answer(DDE_FBUSY);
    int index = -1;
    FindDdeItem(item, index);
    DWORD size = 0;
    const BYTE* bytes = data != nullptr ? ::DdeAccessData(data, &size) : nullptr;
    const std::optional<std::string> text = DdeTextFromBytes(bytes, size);
    if (bytes != nullptr)
        ::DdeUnaccessData(data);
    if (index != -1 && text) {
        g_bDdeBusy = 1;
        RunOnUserInterface([index, &text] {
            Poke(index, *text);
            return TRUE;
        });
        g_bDdeBusy = 0;
    }
    return Answer(DDE_FACK);
}

HDDEDATA Execute(HDDEDATA data)
{
    if (!WaitForStart())
        return Answer(0);
    if (g_bDdeBusy || g_bTipDialogOpen || g_nOperation != operationNone)
        return Answer(0);
    g_bDdeBusy = 1;
    DWORD size = 0;
    const BYTE* bytes = data != nullptr ? ::DdeAccessData(data, &size) : nullptr;
    // At most the first 260 bytes are read: the text must end within them.
    const std::string copy(reinterpret_cast<const char*>(bytes), bytes != nullptr ? std::min<DWORD>(size, kDdeTextLimit) : 0);
    if (bytes != nullptr)
        ::DdeUnaccessData(data);
    int index = -1;
    std::string argument;
    BOOL ran = FALSE;
    if (ParseDdeCommand(copy, index, argument)) {
        if (index == ddeExitThread) {
            // The thread's loop ends after this callback has returned.
            ::PostQuitMessage(0);
            ran = TRUE;
        } else {
            ran = RunOnUserInterface([index, argument] { return CDdeLink::RunCommand(index, argument); });
        }
    }
    g_bDdeBusy = 0;
    return Answer(ran ? DDE_FACK : 0);
}
} // namespace

HDDEDATA CALLBACK DdeCallback(UINT type, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    switch (type) {
    case XTYP_CONNECT: {
        const bool ours = g_hszService != nullptr && g_hszTopic != nullptr &&
                          ::DdeCmpStringHandles(hsz1, g_hszTopic) == 0 && ::DdeCmpStringHandles(hsz2, g_hszService) == 0;
        if (ours)
            g_bDdeConversation = 1;
        return Answer(ours ? TRUE : FALSE);
    }
    case XTYP_DISCONNECT:
        g_bDdeConversation = 0;
        return nullptr;
    case XTYP_REQUEST:
        return Request(hsz2);
    case XTYP_POKE:
        return PokeTransaction(hsz2, data);
    case XTYP_EXECUTE:
        return Execute(data);
    default:
        return nullptr;
    }
}

int FindDdeItem(HSZ item, int& index)
{
    index = item != nullptr ? FindDdeItemName(g_instance.QueryString(item, kDdeTextLimit)) : -1;
    return index;
}

void FreeDdeFileList()
{
    if (DdeFileList != nullptr)
        ::GlobalFree(DdeFileList);
    DdeFileList = nullptr;
}

DdeServerHooks SetDdeServerHooks(DdeServerHooks hooks)
{
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    std::swap(g_hooks, hooks);
    return hooks;
}

DdeServerHooks CurrentDdeServerHooks()
{
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    return g_hooks;
}

BOOL CDdeLink::StartServer()
{
    if (g_instance.Initialize(DdeCallback, APPCLASS_STANDARD | APPCMD_FILTERINITS) != DMLERR_NO_ERROR)
        return FALSE;
    g_hszService = ::DdeCreateStringHandleA(g_instance.Id(), kServiceName, CP_WINANSI);
    g_hszTopic = ::DdeCreateStringHandleA(g_instance.Id(), kTopicName, CP_WINANSI);
    if (g_hszService != nullptr)
        ::DdeNameService(g_instance.Id(), g_hszService, nullptr, DNS_REGISTER);
    return TRUE;
}

BOOL CDdeLink::StopServer()
{
    if (!g_instance.IsValid())
        return TRUE;
    BOOL freed = TRUE;
    if (g_hszService != nullptr) {
        ::DdeNameService(g_instance.Id(), g_hszService, nullptr, DNS_UNREGISTER);
        freed = ::DdeFreeStringHandle(g_instance.Id(), g_hszService);
    }
    if (freed && g_hszTopic != nullptr)
        freed = ::DdeFreeStringHandle(g_instance.Id(), g_hszTopic);
    g_hszService = nullptr;
    g_hszTopic = nullptr;
    // Ended even after a failure: the instance's strings go with it.
    g_instance.Uninitialize();
    FreeDdeFileList();
    return freed;
}

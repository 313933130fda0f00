// The DDE server: its instance and names, the callback, and the hand-over
// of each request to the user-interface thread.
//
// A command that the server carries out is posted to the application's
// main frame and run there. Meanwhile its conversation is blocked: the
// callback answers CBR_BLOCK, and once the work is done the
// user-interface thread posts the result back to the DDE thread's frame,
// which enables the conversation again; DDEML then hands the same
// transaction to the callback once more, which answers with the result.
// So an EXECUTE is acknowledged after its work, while the DDE thread stays
// free: another client's EXECUTE meanwhile is refused at once (busy), not
// queued, and the callback never runs inside itself (DDEML does not take
// that well). A poke, short work, is sent to the main frame instead.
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
#include <functional>
#include <memory>

HGLOBAL DdeFileList = nullptr;
char DdeLastPath[MAX_PATH] = {};
BYTE g_bDdeBusy = 0;
std::atomic<BYTE> g_bDdeConversation{0};

namespace
{
constexpr const char* kServiceName = "VexloServer";
constexpr const char* kTopicName = "System";
// How often the wait for the start looks again for the end of the program.
constexpr DWORD kWaitSliceMs = 100;

DdeInstance g_instance;
HSZ g_hszService = nullptr;
HSZ g_hszTopic = nullptr;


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
    std::function<void()> work;
};

UINT DdeRequestMessage()
{
    static const UINT message = ::RegisterWindowMessageA("QMX32 DDE request");
    return message;
}

LRESULT RunDdeRequest(WPARAM wParam, LPARAM lParam)
{
    // A sent request stays its sender's; a posted one is the receiver's.
    std::unique_ptr<DdeRequest> posted(lParam == 0 ? reinterpret_cast<DdeRequest*>(wParam) : nullptr);
    auto* request = reinterpret_cast<DdeRequest*>(wParam);
    if (request == nullptr || !request->work)
        return 0;
    request->work();
    return 1;
}

namespace
{
bool PostDdeRequest(HWND window, std::function<void()> work)
{
    auto request = std::make_unique<DdeRequest>();
    request->work = std::move(work);
    if (window == nullptr || !::PostMessageA(window, DdeRequestMessage(), reinterpret_cast<WPARAM>(request.get()), 0))
        return false;
    request.release();
    return true;
}

// A poke's short work runs on the user-interface thread while the DDE
// thread waits in SendMessage: DDEML answers a blocked poke at once, so a
// poke cannot wait as a command does. Only sent messages reach this thread
// meanwhile, never another transaction.
void SendToUserInterface(std::function<void()> work)
{
    const HWND frame = ApplicationFrame();
    if (frame == nullptr || ::GetWindowThreadProcessId(frame, nullptr) == ::GetCurrentThreadId()) {
        work();
        return;
    }
    DdeRequest request;
    request.work = std::move(work);
    ::SendMessageA(frame, DdeRequestMessage(), reinterpret_cast<WPARAM>(&request), 1);
}

// The transaction whose work runs on the user-interface thread; one at a
// time, on the DDE thread only.
struct Pending
{
    HCONV conversation = nullptr;
    bool done = false;
    bool gone = false;   // the client disconnected meanwhile
    HDDEDATA answer = nullptr;
};
std::unique_ptr<Pending> g_pending;

// On the DDE thread, once the work is done.
void Finish(HDDEDATA answer)
{
    if (!g_pending)
        return;
    g_pending->done = true;
    g_pending->answer = answer;
    if (g_pending->gone || !::DdeEnableCallback(g_instance.Id(), g_pending->conversation, EC_ENABLEONE)) {
        g_pending.reset();
        g_bDdeBusy = 0;
    }
}

// Runs work where the documents live and answers the transaction with its
// result: at once without an application frame (or on its thread), else
// by blocking the conversation until the result comes back.
HDDEDATA Hand(HCONV conversation, std::function<HDDEDATA()> work)
{
    const HWND frame = ApplicationFrame();
    CWnd* own = AfxGetMainWnd();
    const HWND back = own != nullptr ? own->m_hWnd : nullptr;
    if (frame == nullptr || ::GetWindowThreadProcessId(frame, nullptr) == ::GetCurrentThreadId())
        return work();
    // Without its own frame the result could not come back.
    if (back == nullptr)
        return nullptr;
    g_pending = std::make_unique<Pending>();
    g_pending->conversation = conversation;
    g_bDdeBusy = 1;
    const bool posted = PostDdeRequest(frame, [work, back] {
        const HDDEDATA answer = work();
        // The DDE thread's frame goes only with the server.
        PostDdeRequest(back, [answer] { Finish(answer); });
    });
    if (!posted) {
        g_pending.reset();
        g_bDdeBusy = 0;
        return nullptr;
    }
    return CBR_BLOCK;
}

// The answer of a transaction handed over before, when DDEML brings it
// back after its conversation was enabled; false for a new transaction.
bool TakeAnswer(HCONV conversation, HDDEDATA& answer)
{
    if (!g_pending || g_pending->conversation != conversation || !g_pending->done)
        return false;
    answer = g_pending->answer;
    g_pending.reset();
    g_bDdeBusy = 0;
    return true;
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
    // A running job's target, source and list never change under it: the
    // poke is answered as not processed (DDE_FBUSY would read as an
    // acknowledgement to some DDEML clients, Wine's among them).
    if (g_bDdeBusy)
        return Answer(DDE_FNOTPROCESSED);
    int index = -1;
    FindDdeItem(item, index);
    DWORD size = 0;
    const BYTE* bytes = data != nullptr ? ::DdeAccessData(data, &size) : nullptr;
    const std::optional<std::string> text = DdeTextFromBytes(bytes, size);
    if (bytes != nullptr)
        ::DdeUnaccessData(data);
    if (index == -1 || !text)
        return Answer(DDE_FACK);
    g_bDdeBusy = 1;
    SendToUserInterface([index, &text] { Poke(index, *text); });
    g_bDdeBusy = 0;
    return Answer(DDE_FACK);
}

HDDEDATA Execute(HCONV conversation, HDDEDATA data)
{
    HDDEDATA answer = nullptr;
    if (TakeAnswer(conversation, answer))
        return answer;
    if (!WaitForStart())
        return Answer(0);
    if (g_bDdeBusy || g_bTipDialogOpen || g_nOperation != operationNone)
        return Answer(0);
    DWORD size = 0;
    const BYTE* bytes = data != nullptr ? ::DdeAccessData(data, &size) : nullptr;
    // At most the first 260 bytes are read: the text must end within them.
    const std::string copy(reinterpret_cast<const char*>(bytes), bytes != nullptr ? std::min<DWORD>(size, kDdeTextLimit) : 0);
    if (bytes != nullptr)
        ::DdeUnaccessData(data);
    int index = -1;
    std::string argument;
    if (!ParseDdeCommand(copy, index, argument))
        return Answer(0);
    if (index == ddeExitThread) {
        // The thread's loop ends after this callback has returned.
        ::PostQuitMessage(0);
        return Answer(DDE_FACK);
    }
    return Hand(conversation, [index, argument] {
        return Answer(CDdeLink::RunCommand(index, argument) ? DDE_FACK : 0);
    });
}
} // namespace

HDDEDATA CALLBACK DdeCallback(UINT type, UINT, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR,
                              ULONG_PTR)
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
        if (g_pending && g_pending->conversation == conversation) {
            g_pending->gone = true;
            // Its work is done and no client waits for the answer.
            if (g_pending->done) {
                g_pending.reset();
                g_bDdeBusy = 0;
            }
        }
        return nullptr;
    case XTYP_REQUEST:
        return Request(hsz2);
    case XTYP_POKE:
        return PokeTransaction(hsz2, data);
    case XTYP_EXECUTE:
        return Execute(conversation, data);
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
    g_pending.reset();
    g_bDdeBusy = 0;
    FreeDdeFileList();
    return freed;
}

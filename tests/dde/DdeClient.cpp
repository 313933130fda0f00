// dde_client.exe [--timeout MS] [--service NAME] [--topic NAME] STEP...: a
// DDE client over the raw DDEML API for the process tests of the DDE
// server. It connects once, runs each step in order on that conversation
// and prints one line per step:
//   connect result=ok|failed error=N
//   poke item=ITEM result=ack|refused|busy|timeout error=N
//   execute result=ack|refused|busy|timeout ms=N
//   request item=ITEM result=data|nodata|timeout bytes=HEX
// Steps: poke ITEM TEXT, execute TEXT, request ITEM, sleep MS. A TEXT is
// sent with its NUL; "poke-bytes" and "execute-bytes" send it without one.
// In a TEXT \xHH stands for a byte. "--async 1" runs each transaction
// asynchronously, the client's messages dispatched while it waits. Exit code 0 when connected, 1 when
// not, 2 for a bad command line.
#include <windows.h>
#include <ddeml.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
DWORD g_instance = 0;
bool g_async = false;
// The asynchronous transaction's end: its id and result.
DWORD g_completed = 0;
HDDEDATA g_completedData = nullptr;

HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA data, ULONG_PTR id, ULONG_PTR)
{
    if (type == XTYP_XACT_COMPLETE) {
        g_completed = static_cast<DWORD>(id);
        g_completedData = data;
    }
    return nullptr;
}

std::string Unescape(const char* text)
{
    std::string out;
    for (const char* p = text; *p != 0; ++p) {
        if (p[0] == '\\' && p[1] == 'x' && std::isxdigit(static_cast<unsigned char>(p[2])) &&
            std::isxdigit(static_cast<unsigned char>(p[3]))) {
            const char hex[3] = {p[2], p[3], 0};
            out += static_cast<char>(std::strtoul(hex, nullptr, 16));
            p += 3;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string Hex(const std::vector<BYTE>& bytes)
{
    std::string out;
    char two[3];
    for (BYTE b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

// The outcome of a transaction that gave no data back.
const char* Outcome(HDDEDATA result)
{
    if (result != nullptr)
        return "ack";
    switch (::DdeGetLastError(g_instance)) {
    case DMLERR_BUSY: return "busy";
    case DMLERR_POKEACKTIMEOUT:
    case DMLERR_EXECACKTIMEOUT:
    case DMLERR_DATAACKTIMEOUT: return "timeout";
    default: return "refused";
    }
}

HDDEDATA Send(HCONV conversation, const std::string& bytes, const char* item, UINT type, DWORD timeout)
{
    HSZ hsz = item != nullptr ? ::DdeCreateStringHandleA(g_instance, item, CP_WINANSI) : nullptr;
    // A request carries no data: DDEML refuses one with a buffer.
    auto* data = type == XTYP_REQUEST ? nullptr : reinterpret_cast<LPBYTE>(const_cast<char*>(bytes.data()));
    DWORD id = 0;
    HDDEDATA result = ::DdeClientTransaction(data, data != nullptr ? static_cast<DWORD>(bytes.size()) : 0, conversation, hsz,
                                             item != nullptr ? CF_TEXT : 0, type,
                                             g_async ? TIMEOUT_ASYNC : timeout, g_async ? &id : nullptr);
    if (g_async && result != nullptr) {
        // The answer comes to the callback while this thread's messages flow.
        g_completed = 0;
        g_completedData = nullptr;
        const DWORD start = ::GetTickCount();
        MSG msg;
        while (g_completed != id && ::GetTickCount() - start < timeout) {
            if (::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT) == WAIT_OBJECT_0)
                while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                    ::DispatchMessageA(&msg);
        }
        if (g_completed != id) {
            ::DdeAbandonTransaction(g_instance, conversation, id);
            result = nullptr;
        } else {
            result = g_completedData;
        }
    }
    if (hsz != nullptr)
        ::DdeFreeStringHandle(g_instance, hsz);
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    DWORD timeout = 60000;
    std::string service = "VexloServer";
    std::string topic = "System";
    int at = 1;
    for (; at + 1 < argc && std::strncmp(argv[at], "--", 2) == 0; at += 2) {
        if (std::strcmp(argv[at], "--timeout") == 0)
            timeout = static_cast<DWORD>(std::strtoul(argv[at + 1], nullptr, 10));
        else if (std::strcmp(argv[at], "--service") == 0)
            service = argv[at + 1];
        else if (std::strcmp(argv[at], "--topic") == 0)
            topic = argv[at + 1];
        else if (std::strcmp(argv[at], "--async") == 0)
            g_async = std::strcmp(argv[at + 1], "1") == 0;
        else
            return 2;
    }
    if (::DdeInitializeA(&g_instance, Callback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
        return 2;
    HSZ hszService = ::DdeCreateStringHandleA(g_instance, service.c_str(), CP_WINANSI);
    HSZ hszTopic = ::DdeCreateStringHandleA(g_instance, topic.c_str(), CP_WINANSI);
    HCONV conversation = ::DdeConnect(g_instance, hszService, hszTopic, nullptr);
    std::printf("connect result=%s error=%u\n", conversation != nullptr ? "ok" : "failed",
                conversation != nullptr ? 0u : ::DdeGetLastError(g_instance));
    std::fflush(stdout);
    int code = conversation != nullptr ? 0 : 1;
    while (conversation != nullptr && at < argc) {
        const std::string step = argv[at++];
        const bool withNul = step.find("-bytes") == std::string::npos;
        if ((step == "poke" || step == "poke-bytes") && at + 1 < argc) {
            const char* item = argv[at];
            std::string text = Unescape(argv[at + 1]);
            at += 2;
            if (withNul)
                text += '\0';
            HDDEDATA result = Send(conversation, text, item, XTYP_POKE, timeout);
            std::printf("poke item=%s result=%s\n", item, Outcome(result));
        } else if ((step == "execute" || step == "execute-bytes") && at < argc) {
            std::string text = Unescape(argv[at++]);
            if (withNul)
                text += '\0';
            const DWORD start = ::GetTickCount();
            HDDEDATA result = Send(conversation, text, nullptr, XTYP_EXECUTE, timeout);
            std::printf("execute result=%s ms=%lu\n", Outcome(result), ::GetTickCount() - start);
        } else if (step == "request" && at < argc) {
            const char* item = argv[at++];
            HDDEDATA result = Send(conversation, std::string(), item, XTYP_REQUEST, timeout);
            if (result == nullptr) {
                const UINT error = ::DdeGetLastError(g_instance);
                std::printf("request item=%s result=%s bytes= error=%u\n", item,
                            error == DMLERR_DATAACKTIMEOUT ? "timeout" : "nodata", error);
            } else {
                std::vector<BYTE> bytes(::DdeGetData(result, nullptr, 0, 0));
                if (!bytes.empty())
                    ::DdeGetData(result, bytes.data(), static_cast<DWORD>(bytes.size()), 0);
                std::printf("request item=%s result=data bytes=%s\n", item, Hex(bytes).c_str());
            }
        } else if (step == "sleep" && at < argc) {
            ::Sleep(static_cast<DWORD>(std::strtoul(argv[at++], nullptr, 10)));
            std::printf("sleep\n");
        } else {
            std::fprintf(stderr, "dde_client: bad step %s\n", step.c_str());
            code = 2;
            break;
        }
        std::fflush(stdout);
    }
    if (conversation != nullptr)
        ::DdeDisconnect(conversation);
    ::DdeFreeStringHandle(g_instance, hszService);
    ::DdeFreeStringHandle(g_instance, hszTopic);
    ::DdeUninitialize(g_instance);
    return code;
}

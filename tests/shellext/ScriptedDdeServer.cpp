// scripted_dde_server.exe MODE LOGFILE: a "VexloServer" on "System" that
// answers as a busy or failing qmx32 would, for the shell extension's tests
// of what it reports when nothing was delivered. It logs each transaction
// (READY | CONNECT | POKE item | EXECUTE text | DISCONNECT), then answers:
//   refuse-execute  every EXECUTE with 0 (as when another command runs)
//   slow-execute    every EXECUTE but "[PREPFORZIP()]" after 2.5 s, past the
//                   client's 1 s time-out, then acknowledged
// scripted_dde_server.exe /n: started as the extension starts qmx32 (the
// registered open command naming this program), it logs into launched.log
// beside itself and acknowledges everything, after a second's start-up so
// that the extension's first attempts find no server; it ends after the
// first conversation, and logs END once its service is gone.
// It runs until killed or for 120 s.
#include <windows.h>
#include <ddeml.h>

#include <cstdio>
#include <string>

namespace
{
DWORD g_instance = 0;
HSZ g_topic = nullptr;
FILE* g_log = nullptr;
std::string g_mode;

std::string NameOf(HSZ hsz)
{
    char name[256] = {};
    ::DdeQueryStringA(g_instance, hsz, name, sizeof name, CP_WINANSI);
    return name;
}

std::string TextOf(HDDEDATA data)
{
    char text[1024] = {};
    if (data != nullptr)
        ::DdeGetData(data, reinterpret_cast<LPBYTE>(text), sizeof text - 1, 0);
    return text;
}

void Log(const std::string& line)
{
    std::fprintf(g_log, "%s\n", line.c_str());
    std::fflush(g_log);
}

HDDEDATA Answer(bool acknowledged)
{
    return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(acknowledged ? DDE_FACK : DDE_FNOTPROCESSED));
}

HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    if (type == XTYP_CONNECT) {
        Log("CONNECT " + NameOf(hsz1));
        return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(::DdeCmpStringHandles(hsz1, g_topic) == 0));
    }
    if (type == XTYP_DISCONNECT) {
        Log("DISCONNECT");
        if (g_mode == "launched")
            ::PostQuitMessage(0);
        return nullptr;
    }
    if (type == XTYP_POKE) {
        Log("POKE " + NameOf(hsz2));
        return Answer(true);
    }
    if (type == XTYP_EXECUTE) {
        const std::string command = TextOf(data);
        Log("EXECUTE " + command);
        if (g_mode == "slow-execute" && command != "[PREPFORZIP()]")
            ::Sleep(2500);
        return Answer(g_mode != "refuse-execute");
    }
    return nullptr;
}
}

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "/n") {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string log(path);
        log = log.substr(0, log.find_last_of('\\') + 1) + "launched.log";
        g_mode = "launched";
        g_log = std::fopen(log.c_str(), "w");
        ::Sleep(1000);
    } else if (argc >= 3) {
        g_mode = argv[1];
        g_log = std::fopen(argv[2], "w");
    } else {
        std::fprintf(stderr, "usage: scripted_dde_server refuse-execute|slow-execute LOGFILE | /n\n");
        return 2;
    }
    if (g_log == nullptr)
        return 2;
    if (::DdeInitializeA(&g_instance, Callback, APPCLASS_STANDARD | APPCMD_FILTERINITS, 0) != DMLERR_NO_ERROR)
        return 3;
    HSZ service = ::DdeCreateStringHandleA(g_instance, "VexloServer", CP_WINANSI);
    g_topic = ::DdeCreateStringHandleA(g_instance, "System", CP_WINANSI);
    if (::DdeNameService(g_instance, service, nullptr, DNS_REGISTER) == nullptr)
        return 4;
    Log("READY");
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 120000, nullptr);
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0 && !(msg.message == WM_TIMER && msg.wParam == timer))
        ::DispatchMessageA(&msg);
    ::DdeUninitialize(g_instance);
    Log("END");
    std::fclose(g_log);
    return 0;
}

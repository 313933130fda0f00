// stub_dde_server.exe LOGFILE [SECONDS]: stands in for a running qmx32 in
// the process tests of second starts and of the shell extension. It owns a
// signalled "Corvane_QMXDDE" and the "VexloServer" service on "System",
// acknowledges every transaction and logs each one as a line:
//   READY | CONNECT topic | POKE item data | EXECUTE data | REQUEST item | DISCONNECT
// It ends on the EXECUTE "[EXITTHREAD()]" or after SECONDS (default 120).
#include <windows.h>
#include <ddeml.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
DWORD g_instance = 0;
HSZ g_service = nullptr;
HSZ g_topic = nullptr;
FILE* g_log = nullptr;
DWORD g_mainThread = 0;

std::string Text(HSZ hsz)
{
    char buffer[512] = {};
    ::DdeQueryStringA(g_instance, hsz, buffer, sizeof buffer, CP_WINANSI);
    return buffer;
}

std::string Data(HDDEDATA data)
{
    if (data == nullptr)
        return {};
    DWORD size = ::DdeGetData(data, nullptr, 0, 0);
    std::string bytes(size, '\0');
    if (size != 0)
        ::DdeGetData(data, reinterpret_cast<LPBYTE>(&bytes[0]), size, 0);
    // Logged up to the NUL the client sent, so a line shows the text as given.
    const std::string::size_type nul = bytes.find('\0');
    if (nul != std::string::npos)
        bytes.resize(nul);
    return bytes;
}

void Log(const std::string& line)
{
    std::fprintf(g_log, "%s\n", line.c_str());
    std::fflush(g_log);
}

HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    switch (type) {
    case XTYP_CONNECT:
        Log("CONNECT " + Text(hsz1));
        return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(::DdeCmpStringHandles(hsz1, g_topic) == 0));
    case XTYP_DISCONNECT:
        Log("DISCONNECT");
        return nullptr;
    case XTYP_POKE:
        Log("POKE " + Text(hsz2) + " " + Data(data));
        return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(DDE_FACK));
    case XTYP_EXECUTE: {
        const std::string command = Data(data);
        Log("EXECUTE " + command);
        if (command == "[EXITTHREAD()]")
            ::PostThreadMessageA(g_mainThread, WM_QUIT, 0, 0);
        return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(DDE_FACK));
    }
    case XTYP_REQUEST: {
        Log("REQUEST " + Text(hsz2));
        BYTE zero = 0;
        return ::DdeCreateDataHandle(g_instance, &zero, 1, 0, hsz2, CF_TEXT, 0);
    }
    default:
        return nullptr;
    }
}
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: stub_dde_server LOGFILE [SECONDS]\n");
        return 2;
    }
    g_log = std::fopen(argv[1], "w");
    if (g_log == nullptr)
        return 2;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 120;
    g_mainThread = ::GetCurrentThreadId();

    HANDLE started = ::CreateEventA(nullptr, TRUE, TRUE, "Corvane_QMXDDE");
    if (::DdeInitializeA(&g_instance, Callback, APPCLASS_STANDARD | APPCMD_FILTERINITS, 0) != DMLERR_NO_ERROR)
        return 3;
    g_service = ::DdeCreateStringHandleA(g_instance, "VexloServer", CP_WINANSI);
    g_topic = ::DdeCreateStringHandleA(g_instance, "System", CP_WINANSI);
    if (::DdeNameService(g_instance, g_service, nullptr, DNS_REGISTER) == nullptr)
        return 4;
    Log("READY");

    const UINT_PTR timer = ::SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000u, nullptr);
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == timer)
            break;
        ::DispatchMessageA(&msg);
    }
    ::DdeNameService(g_instance, g_service, nullptr, DNS_UNREGISTER);
    ::DdeFreeStringHandle(g_instance, g_service);
    ::DdeFreeStringHandle(g_instance, g_topic);
    ::DdeUninitialize(g_instance);
    ::CloseHandle(started);
    std::fclose(g_log);
    return 0;
}

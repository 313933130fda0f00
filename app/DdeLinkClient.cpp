// The client end of the DDE channel: a second start's conversation with the
// running instance's "VexloServer" on "System". One conversation at a time,
// on the thread that connected; Disconnect ends it and the instance.
#include "app/DdeLink.h"

#include <ddeml.h>

#include <cstring>

namespace
{
constexpr DWORD kTransactionTimeoutMs = 10000;
// The context DdeConnect is given: the layout of 32-bit Windows, 36 bytes.
static_assert(sizeof(CONVCONTEXT) == 36, "CONVCONTEXT has the size the conversation expects");

DWORD g_clientInstance = 0;
HCONV g_conversation = nullptr;
HSZ g_service = nullptr;
HSZ g_topic = nullptr;

// A client-only instance receives no requests; it answers nothing.
HDDEDATA CALLBACK ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    return nullptr;
}

HDDEDATA TextData(const char* text, HSZ item)
{
    const DWORD size = static_cast<DWORD>(std::strlen(text) + 1);
    return ::DdeCreateDataHandle(g_clientInstance, reinterpret_cast<LPBYTE>(const_cast<char*>(text)), size, 0, item,
                                 CF_TEXT, 0);
}

void FreeStrings()
{
    if (g_service != nullptr)
        ::DdeFreeStringHandle(g_clientInstance, g_service);
    if (g_topic != nullptr)
        ::DdeFreeStringHandle(g_clientInstance, g_topic);
    g_service = g_topic = nullptr;
}
}

BOOL CDdeLink::Connect()
{
    if (g_clientInstance == 0 &&
        ::DdeInitializeA(&g_clientInstance, ClientCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
        g_clientInstance = 0;
        return FALSE;
    }
    if (g_service == nullptr)
        g_service = ::DdeCreateStringHandleA(g_clientInstance, "VexloServer", CP_WINANSI);
    if (g_topic == nullptr)
        g_topic = ::DdeCreateStringHandleA(g_clientInstance, "System", CP_WINANSI);
    if (g_service == nullptr || g_topic == nullptr)
        return FALSE;
    CONVCONTEXT context;
    std::memset(&context, 0, sizeof context);
    context.cb = sizeof context;
    g_conversation = ::DdeConnect(g_clientInstance, g_service, g_topic, &context);
    return g_conversation != nullptr;
}

BOOL CDdeLink::Poke(const char* item, const char* text)
{
    // Nothing sent is a failure: the caller must not take the target as set.
    if (g_conversation == nullptr || item == nullptr || text == nullptr)
        return FALSE;
    HSZ itemString = ::DdeCreateStringHandleA(g_clientInstance, item, CP_WINANSI);
    if (itemString == nullptr)
        return FALSE;
    HDDEDATA data = TextData(text, itemString);
    BOOL sent = FALSE;
    if (data != nullptr) {
        DWORD result = 0;
        // The DDEML owns the data handle once it is given to the transaction.
        sent = ::DdeClientTransaction(reinterpret_cast<LPBYTE>(data), static_cast<DWORD>(-1), g_conversation,
                                      itemString, CF_TEXT, XTYP_POKE, kTransactionTimeoutMs, &result) != nullptr;
        if (!sent)
            ::DdeGetLastError(g_clientInstance);
    }
    ::DdeFreeStringHandle(g_clientInstance, itemString);
    return sent;
}

BOOL CDdeLink::Execute(const char* command)
{
    if (g_conversation == nullptr || command == nullptr)
        return FALSE;
    HDDEDATA data = TextData(command, nullptr);
    if (data == nullptr)
        return FALSE;
    DWORD result = 0;
    if (::DdeClientTransaction(reinterpret_cast<LPBYTE>(data), static_cast<DWORD>(-1), g_conversation, nullptr,
                               CF_TEXT, XTYP_EXECUTE, kTransactionTimeoutMs, &result) == nullptr) {
        ::DdeGetLastError(g_clientInstance);
        return FALSE;
    }
    return TRUE;
}

void CDdeLink::Disconnect()
{
    if (g_conversation != nullptr)
        ::DdeDisconnect(g_conversation);
    g_conversation = nullptr;
    if (g_clientInstance == 0)
        return;
    FreeStrings();
    if (::DdeUninitialize(g_clientInstance))
        g_clientInstance = 0;
}

/*
 * Keeps the process's one handle to the named start-up event, which CreateStartEvent sets and
 * CloseStartEvent returns to null.
 */
#include "app/DdeLink.h"

namespace
{
HANDLE g_hStartEvent = nullptr;
}

BOOL CDdeLink::CreateStartEvent()
{
    HANDLE event = ::CreateEventA(nullptr, TRUE, FALSE, kStartEventName);
    // The last error must be read before another call can change it, as CreateEventA also returns
    // a valid handle for an existing event.
    BOOL existed = event != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS;
    g_hStartEvent = event;
    if (existed)
        ::WaitForSingleObject(event, kStartWaitMs);
    return existed;
}

void CDdeLink::SignalStartEvent()
{
    if (g_hStartEvent != nullptr)
        ::SetEvent(g_hStartEvent);
}

HANDLE CDdeLink::StartEvent()
{
    return g_hStartEvent;
}

void CDdeLink::CloseStartEvent()
{
    if (g_hStartEvent != nullptr)
        ::CloseHandle(g_hStartEvent);
    g_hStartEvent = nullptr;
}

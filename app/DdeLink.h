// The program's side of the DDE channel that is not the server: the named
// start-up event through which a second start learns that one runs and
// waits until it serves.
#pragma once

#include <windows.h>

class CDdeLink
{
public:
    static constexpr const char* kStartEventName = "Corvane_QMXDDE";
    static constexpr DWORD kStartWaitMs = 20000;

    // Creates the manual-reset, unsignalled start-up event. TRUE when it
    // existed already (another instance runs): this start has then waited
    // for it, at most 20000 ms.
    static BOOL CreateStartEvent();
    // From now on requests are served and a second start may hand over.
    static void SignalStartEvent();
    // The event, for the DDE server's wait; null before CreateStartEvent.
    static HANDLE StartEvent();
    static void CloseStartEvent();
};

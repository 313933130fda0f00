// Both ends of the program's DDE channel: the named start-up event through
// which a second start learns that one runs and waits until it serves, and
// the client a second start hands its command line over with.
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

    // Client: a conversation with "VexloServer" on "System".
    static BOOL Connect();
    static BOOL Poke(const char* item, const char* text);
    static BOOL Execute(const char* command);
    static void Disconnect();
};

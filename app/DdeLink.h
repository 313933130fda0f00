// Both ends of the program's DDE channel: the named start-up event through
// which a second start learns that one runs and waits until it serves, the
// client a second start hands its command line over with, and the server
// ("VexloServer" on "System") that runs on the DDE thread.
//
// DdeLink.cpp holds the start-up event; DdeLinkClient.cpp the client;
// DdeServer.cpp the server, its callback and the hand-over of each request
// to the user-interface thread; DdeServerPokes.cpp the poke handlers;
// DdeServerCommands.cpp what each command does. The vocabulary and its
// parsing are plain functions in DdeCommand.h.
//
// The callback parses on the DDE thread; every poke and command that
// touches the documents, windows or dialogs is carried out on the
// user-interface thread while its conversation waits blocked, so that an
// EXECUTE is acknowledged after its work and another one meanwhile is
// refused at once.
#pragma once

#include <windows.h>
#include <ddeml.h>

#include <atomic>
#include <string>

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

    // Server, on the DDE thread. StartServer: FALSE when DdeInitialize
    // fails. StopServer: FALSE when a string handle could not be freed; the
    // instance is ended either way, as a live instance would keep serving.
    static BOOL StartServer();
    static BOOL StopServer();

    // The poke handlers, on the drag manager's descriptions.
    static void SetTarget(const char* path);
    static void ClearTarget();
    static void SetSource(const char* path);
    static void SetTargetToSourceFolder();

    // Runs a parsed command (an index of kDdeCommandNames) where the
    // program's documents live. TRUE when it was recognised and run.
    static BOOL RunCommand(int index, const std::string& argument);
};

HDDEDATA CALLBACK DdeCallback(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                              ULONG_PTR data1, ULONG_PTR data2);

// The item's index in the item table, -1 when it is not there.
int FindDdeItem(HSZ item, int& index);

// The server's state, one copy each.
// The current request's file list: a movable CF_HDROP block, or null.
extern HGLOBAL DdeFileList;
// The last path poked as "[UZSOURCE]" or "[FILELIST]".
extern char DdeLastPath[MAX_PATH];
// Set while an EXECUTE runs (DDE thread only).
extern BYTE g_bDdeBusy;
// Set while a client is connected; the frames read it.
extern std::atomic<BYTE> g_bDdeConversation;

// Frees DdeFileList.
void FreeDdeFileList();

// The message with which the server's two threads hand each other work:
// posted to a main frame (the application's, or the DDE thread's own) with
// wParam a DdeRequest*, which the frame runs (RunDdeRequest) and lets go;
// sent with lParam 1, it stays the sender's.
UINT DdeRequestMessage();
struct DdeRequest;
LRESULT RunDdeRequest(WPARAM request, LPARAM sent);


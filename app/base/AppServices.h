// What the dialog bases and the prompts need from the application object
// before it exists: the hooks that it installs at start-up (through the
// program's wiring, InstallProgramServices). Until then
// (and in tests that install none) there are no top windows to disable, help
// shows nothing, and a table of the process's own serves the options.
#pragma once

#include <windows.h>

#include <functional>

class CFrameWnd;
class CRegistryTable;

namespace AppServices
{
// CVexloApp::EnableTopWindows: FALSE disables the program's top windows and
// returns TRUE when it disabled anything; TRUE enables them (returns FALSE).
using EnableTopWindowsHook = std::function<BOOL(BOOL enable)>;
// CVexloApp::ShowHelp: a topic of the help window by name, played.
using ShowHelpHook = std::function<void(const char* topic)>;

// "Open Zip file when done" for a job dropped inside the program (the
// drag-and-drop manager's in-program flag): shows the archive, in the
// window that already shows it (CVexloApp::ActivateZipFrame) or through the
// archive template, and returns TRUE; FALSE for a job from a shell request,
// whose archive the main frame is told to open.
using OpenZipInProgramHook = std::function<BOOL(const char* path)>;

// The window registry of the application object: Explorer (kind 1) and
// Navigator (kind 2) windows report when they become active and when they
// close (Explorer windows: quit when nothing else keeps the program).
using WindowActivatedHook = std::function<void(int kind, CFrameWnd* frame)>;
using WindowClosedHook = std::function<void(int kind, CFrameWnd* frame, BOOL quitWhenPossible)>;

EnableTopWindowsHook SetEnableTopWindows(EnableTopWindowsHook hook);
WindowActivatedHook SetWindowActivated(WindowActivatedHook hook);
WindowClosedHook SetWindowClosed(WindowClosedHook hook);
OpenZipInProgramHook SetOpenZipInProgram(OpenZipInProgramHook hook);
ShowHelpHook SetShowHelp(ShowHelpHook hook);
// The application's option table; nullptr gives back the process's own.
CRegistryTable* SetRegistryTable(CRegistryTable* table);

BOOL EnableTopWindows(BOOL enable);
void WindowActivated(int kind, CFrameWnd* frame);
void WindowClosed(int kind, CFrameWnd* frame, BOOL quitWhenPossible);
void ShowHelp(const char* topic);
BOOL OpenZipInProgram(const char* path);
CRegistryTable& RegistryTable();
// The folder of the program's module, without a trailing backslash.
const char* ProgramFolder();
}

// What the Explorer and Navigator windows ask of the program above the
// views: every move to a path goes through the application's window
// registry, which comes back to ShowLocation on the window that shows it.
// The program's wiring installs them; until then (and in tests that install
// none) a move, the "Open" dialog and the other windows do nothing, and
// "Reuse windows" is a switch of this library's own.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class CFrameWnd;
class CWnd;

struct BrowseWindowHooks
{
    // CVexloApp::OpenExplorerView with the Explorer window options, and
    // CVexloApp::OpenNavigatorView: the path (nullptr for the default place),
    // whether window may show it.
    std::function<void(const char* path, BOOL reuse, CFrameWnd* window)> openInExplorer;
    std::function<void(const char* path, BOOL reuse, CFrameWnd* window)> openInNavigator;
    // CVexloApp::OpenZipByKind with the option "Environment".
    std::function<void(const char* path)> openZipByKind;
    // The "Open" dialog over owner: TRUE with the chosen path on OK.
    std::function<BOOL(CWnd* owner, std::string& path)> openDialog;
    // CVexloApp::ShowWindowKind (0 control panel, 2 app bar), shown.
    std::function<void(int kind)> showWindowKind;
    // The program-wide "Reuse windows" switch.
    std::function<BOOL()> reuseWindows;
    std::function<void(BOOL on)> setReuseWindows;
    // While the DDE server runs a shell request.
    std::function<bool()> shellRequestRunning;
    // Virus Scan (33049): the application's scan of the recorded archive.
    std::function<void()> virusScan;
    // Create Desktop Shortcut (33055): the location's code, display name
    // and path; TRUE when the link was written.
    std::function<BOOL(int code, const char* displayName, const char* path)> createDesktopShortcut;
};

// Replaces the hooks; returns the ones replaced.
BrowseWindowHooks SetBrowseWindowHooks(BrowseWindowHooks hooks);
const BrowseWindowHooks& GetBrowseWindowHooks();

// "Reuse windows" through the hooks, or the library's own switch.
BOOL BrowseReuseWindows();
void SetBrowseReuseWindows(BOOL on);

// What the option pages need from the application object and from dialogs
// that other parts of the program provide, as hooks the wiring fills. Empty
// hooks have defaults that keep the pages usable alone (in tests): the
// program's options are read and written as rows of the option table, the
// folder picker does nothing, shortcuts are managed only where a path is
// given, and the browser page's folder choice is the shell's dialog.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class CWnd;

// The options the application loads at start-up and saves at the end.
struct ProgramOptionValues
{
    int environment = 0;          // 400
    int trayEnvironment = 0;      // 401
    BYTE trayShowOnStart = 0;     // 402
    BYTE trayCloseOnExit = 0;     // 403
    BYTE showCopyright = 0;       // 404
    BYTE reuseWindows = 0;        // 405
    BYTE browser[4] = {};         // 600 enabled, 601 open, 602 open folder, 603 move
    std::string downloadFolder;   // 604
};

// Where a page's shortcut files lie: a bit of the desktop (2 Explorer,
// 4 Navigator, 8 control panel) or Start menu (16, 32, 64) shortcuts.
enum ShortcutBit
{
    shortcutDesktopExplorer = 2,
    shortcutDesktopNavigator = 4,
    shortcutDesktopControlPanel = 8,
    shortcutStartExplorer = 16,
    shortcutStartNavigator = 32,
    shortcutStartControlPanel = 64,
};

struct OptionSheetHooks
{
    std::function<ProgramOptionValues()> loadProgramOptions;
    std::function<void(const ProgramOptionValues&)> storeProgramOptions;
    // The "Browse" folder picker over the settings record's destination
    // folder: TRUE with the chosen full path.
    std::function<BOOL(CWnd* parent, std::string& path)> browseFolder;
    // The download folder's picker: TRUE with the chosen path.
    std::function<BOOL(CWnd* parent, std::string& path)> browseDownloadFolder;
    // The shortcut file of a bit; empty: no shortcut is managed.
    std::function<std::string(int bit)> shortcutPath;
    // Removes a shortcut file (the application's delete).
    std::function<void(const std::string& path)> deleteShortcut;
};

// Replaces the hooks; returns the ones replaced.
OptionSheetHooks SetOptionSheetHooks(OptionSheetHooks hooks);
const OptionSheetHooks& GetOptionSheetHooks();

// The program-wide panel set of the options sheet: 1 Explorer, 2
// Navigator, 3 the control panel's (the program's choice).
extern int g_nOptionsPanelSet;

// The hooks' calls, with their defaults.
namespace OptionServices
{
ProgramOptionValues LoadProgramOptions();
void StoreProgramOptions(const ProgramOptionValues& values);
BOOL BrowseFolder(CWnd* parent, std::string& path);
BOOL BrowseDownloadFolder(CWnd* parent, std::string& path);
std::string ShortcutPath(int bit);
void DeleteShortcut(const std::string& path);
// The folder looked up in the catalogue (the file system while there is
// none), without and with creating it; a path of 260 characters or more is
// refused.
bool FolderExists(const std::string& path);
bool CreateFolder(const std::string& path);
}

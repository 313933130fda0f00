// The ids of the program's options: the rows of the option table
// (RegistryTable.cpp) by name. Options are registry values under
// HKEY_CURRENT_USER\Software\Corvane\Vexlo; the shell and browser rows
// are named where the code addresses them on their own.
#pragma once

#include <windows.h>

enum OptionId : DWORD
{
    optionZipClass = 0,              // HKCR ".zip": the class that opens zip files
    optionShellClsid = 100,          // first of the shell rows (100 to 128)
    optionShellClass = 114,          // HKCR "Vexlo": present once the program has registered
    optionProgramPath = 128,         // "Path": the module path
    optionVersion = 200,             // "Options\Version"
    optionInstalled = 202,           // "Options" "Installed"
    optionCheckDefault = 204,        // "Options" "Check Default"
    optionUseShellExt = 206,         // "Options" "Use Shell Ext"
    optionFavsInitialized = 210,     // "Options" "Favs Initialized"
    optionEnvironment = 400,         // first window at start: an environment kind
    optionTrayEnvironment = 401,     // the tray tool's window kind
    optionTrayShowOnStart = 402,     // show the tray icon at start
    optionTrayCloseOnExit = 403,     // a shown tray icon does not keep the program running
    optionShowCopyright = 404,       // play the splash at an interactive start
    optionReuseWindows = 405,        // open paths in an existing window of the kind
    optionTipShowOnStart = 414,      // "Tip of the Day" "Show on Start"
    optionTipToShow = 415,           // "Tip of the Day" "Tip to Show"
    optionTipTimeStamp = 416,        // "Tip of the Day" "Time Stamp"
    optionExplorerWindow = 500,      // the Explorer window-option record
    optionNavigatorWindow = 501,     // the Navigator window-option record
    optionControlPanelWindow = 502,  // the control panel's window-option record
    optionBrowserEnabled = 600,      // browser support on
    optionBrowserOpen = 601,         // open a download in a window
    optionBrowserOpenFolder = 602,   // open the download's folder
    optionBrowserMove = 603,         // move downloads into the download folder
    optionDownloadFolder = 604,      // the download folder
    optionBrowserEnvironment = 605,  // window kind for downloads and posted paths
    optionEditFlags = 700,           // HKCR "Vexlo" "EditFlags": downloads open without a question
    optionNtExtension = 800,         // the ".ZIP" extension of Windows NT
    optionBrowserSuffixes = 900,     // first of the browser rows (900 to 909)
    optionBrowserViewerX = 907,      // the browser's TYPEn viewer names (907 to 909)
    optionBrowserInstalled = 999,    // the browser's key: only tested for existence
};

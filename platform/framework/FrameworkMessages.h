// The framework's own window messages, window ids, standard command ids and
// frame styles. The numbers sit in a range that Windows leaves to
// applications' private use below WM_USER, so that they never meet a
// program's WM_USER+n messages.
#pragma once

#include "framework/Defs.h"

// Private messages of the framework.
constexpr UINT WM_SIZEPARENT = 0x0361;        // control bars lay out through their frame (later)
constexpr UINT WM_SETMESSAGESTRING = 0x0362;  // status text for a command id (later)
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;   // wParam: disable commands without a handler
constexpr UINT WM_INITIALUPDATE = 0x0364;     // sent to a new frame's descendants
constexpr UINT WM_COMMANDHELP = 0x0365;       // help for the current command context
constexpr UINT WM_HELPHITTEST = 0x0366;
constexpr UINT WM_RECALCPARENT = 0x0368;      // a child asks its frame to lay out again

// Messages a parent reflects back to the control that sent them:
// WM_REFLECT_BASE + WM_COMMAND, + WM_NOTIFY, + WM_DRAWITEM ...
constexpr UINT WM_REFLECT_BASE = WM_USER + 0x1C00;

// Codes of OnCmdMsg beside the controls' own notification codes.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// Window ids the framework gives its children.
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;

// Standard command ids (the numbers programs and their resources use).
constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_CLOSE = 0xE102;
constexpr UINT ID_FILE_SAVE = 0xE103;
constexpr UINT ID_FILE_SAVE_AS = 0xE104;
constexpr UINT ID_APP_EXIT = 0xE141;
constexpr UINT ID_VIEW_TOOLBAR = 0xE800;
constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;

// Frame style kept in the low word of the window style, which Windows leaves
// to the window class: the title shows the active document's name.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// Styles of the views that frames create.
constexpr DWORD AFX_WS_DEFAULT_VIEW = WS_CHILD | WS_VISIBLE | WS_BORDER;

// The 16-bit colour message under which every WM_CTLCOLORxxx is mapped.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

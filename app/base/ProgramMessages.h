// Every WM_USER+n message of the program, in one place: frames and views
// address each other by these numbers, each with one meaning. wParam and
// lParam are as said; a message without a sender yet is listed for the
// windows that will send it.
#pragma once

#include "engine/archive/ArchiveMessages.h"

#include <windows.h>

// To a files view: list the catalogue folder in lParam.
constexpr UINT WM_LISTFOLDER = WM_USER + 7;
// From the Finder's criteria edit to its frame: commit the criteria
// (wParam 9 Tab or 13 Enter).
constexpr UINT WM_COMMITCRITERIA = WM_USER + 9;
// From a list view to its parent frame: its filter text changed.
constexpr UINT WM_FILTERCHANGED = WM_USER + 10;
// Posted by the main frame to a new Finder.
constexpr UINT WM_NEWFINDER = WM_USER + 11;
// Open an item: wParam 0 and a catalogue folder in lParam (show it), or
// wParam 1 and a catalogue file record (open that zip file).
constexpr UINT WM_OPENITEM = WM_USER + 12;
// Make the catalogue folder in lParam the focus of a folder tree.
constexpr UINT WM_FOCUSFOLDER = WM_USER + 13;
// A progress dialog posts it to itself at the end of its initialisation:
// run the operation (wParam 0, lParam 0).
constexpr UINT WM_RUNOPERATION = WM_USER + 14;
// Answered with 0 by the views; the Vaz Evedudavi tree handles them.
constexpr UINT WM_LISTTREEFIRST = WM_USER + 17;
constexpr UINT WM_LISTTREESECOND = WM_USER + 18;
// From a files view to its parent frame: its column widths (the frame sizes
// the panes of its header bar).
constexpr UINT WM_COLUMNWIDTHS = WM_USER + 20;
// From a view to its parent frame: it scrolled lParam pixels horizontally.
constexpr UINT WM_HEADERSCROLL = WM_USER + 21;
// From a files view that re-measured or resized: scroll the header bar back to 0.
constexpr UINT WM_HEADERRESET = WM_USER + 22;
// From the Vaz Evedudavi title bar to its frame: three pane widths.
constexpr UINT WM_TITLEWIDTHS = WM_USER + 23;
// WM_CAPTIONTEXT, WM_USER + 24: the engine's (engine/archive/ArchiveMessages.h).
// From a view to its parent frame on a right-button press (activate that
// child frame), and to an archive frame (activate that MDI child).
constexpr UINT WM_ACTIVATEVIEWFRAME = WM_USER + 26;
// From the Finder tree to the Finder frame: focus the criteria edit.
constexpr UINT WM_FOCUSCRITERIA = WM_USER + 27;
// The tray icon's mouse notifications (wParam the icon id, lParam the mouse
// message) to the app bar frame.
constexpr UINT WM_TRAYNOTIFY = WM_USER + 29;
// From the archive member list to its parent frame: do restored folders open
// in Navigator windows.
constexpr UINT WM_RESTOREINNAVIGATOR = WM_USER + 30;
// From a press-and-hold tool-bar button to its Explorer or Navigator window,
// with an empty popup menu to fill: back history, forward history, preview
// placement.
constexpr UINT WM_BACKMENU = WM_USER + 31;
constexpr UINT WM_FORWARDMENU = WM_USER + 32;
constexpr UINT WM_PREVIEWMENU = WM_USER + 33;
// Posted to the main frame: open a path. wParam a new char[MAX_PATH] with the
// path (the receiver frees it with delete[]), lParam the "Reuse Windows"
// option (PostOpenPath makes both).
constexpr UINT WM_OPENPATH = WM_USER + 35;
// To a movie's host window: an FSCommand of the player, wParam the copy of
// its command and arguments.
constexpr UINT WM_FSCOMMAND = WM_USER + 37;

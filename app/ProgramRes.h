// Resource ids of the program's windows: each template's id is also the id
// of its frame's menu, accelerators, icon and document string.
#pragma once

#define IDR_MAINFRAME 3
#define IDR_NAVIGATOR 4
#define IDR_ZIPFRAME 146
#define IDR_FINDFRAME 178
#define IDR_DOCKEDLIST 266
#define IDR_EXPLORER 551
#define IDR_APPBAR 555

// Tray icon: its icon and tip string.
#define IDI_TRAY 558
#define IDS_TRAY_TIP 557

// Shared bitmaps loaded at start-up. Each is a 16-colour picture; the
// system-colour loader maps its fixed colours (all five in the first two,
// the window colour only in the other four).
#define IDB_SHARED_PICTURE 136
#define IDB_EXPAND_BOXES 132
#define IDB_SMALL_ICONS 125
#define IDB_FINDER_CHECKS 185
#define IDB_LIST_CHECKS 187
#define IDB_LIST_ROOT 540
#define IDB_GUIDE_PICTURE 357
// The menus' check mark: the large one for menu check marks of 15 pixels
// and more.
#define IDB_CHECK_MARK_LARGE 595
#define IDB_CHECK_MARK_SMALL 617
// The archive member list's background tile, in the system colours.
#define IDB_ARCHIVE_TILE 201
// The picture centred on the main frame's background, pure blue left out.
#define IDB_BACKGROUND_PICTURE 429
// The background tile of the Explorer and Navigator tool bars and of the
// main frame.
#define IDB_TOOLBAR_TILE 542

// Shared cursors loaded at start-up: 154, 145, 146, 170, 147, 537, 142,
// 148, 149, 103, 506, 505, 384, 450, 457, 594. The views' hit cursors have
// names; the others get theirs with the windows that use them.
#define IDC_OPEN_HAND 384
#define IDC_SELECT_AREA 450
#define IDC_TOGGLE_AREA 457

// Exit on the main frame's menu.
#define ID_PROGRAM_EXIT 33024


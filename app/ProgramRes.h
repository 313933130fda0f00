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

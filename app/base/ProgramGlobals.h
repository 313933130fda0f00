// Process-wide objects that the application object makes at start-up and
// every window layer reads: the version of Windows, the view font, the help
// and tips paths, the general window class, and the shared bitmaps and
// cursors.
#pragma once

#include <windows.h>

#include <array>

extern OSVERSIONINFOA g_osVersion;
// The view font made from the settings record's LOGFONT; null before start-up.
extern HFONT g_hViewFont;
// The program folder followed by "\QMXHELP.SWF" and "\VEXLO.TIP".
extern char g_szHelpPath[MAX_PATH];
extern char g_szTipsPath[MAX_PATH];
// The name of the program's general window class.
extern const char* g_pszGeneralWndClass;
// "Shell IDList Array", registered at start-up.
extern UINT g_nShellIdListFormat;

// The shared bitmaps in the order start-up loads them: 136, 132, 125, 185,
// 187, 540, 357, then the menu check mark (595 or 617).
constexpr size_t kSharedBitmapCount = 8;
extern std::array<HBITMAP, kSharedBitmapCount> g_hSharedBitmaps;
// The shared cursors in start-up's order: 154, 145, 146, 170, 147, 537,
// 142, 148, 149, 103 (five slots), 506, 505, 384, 450, 457, 594.
constexpr size_t kSharedCursorCount = 20;
extern std::array<HCURSOR, kSharedCursorCount> g_hSharedCursors;

// Makes the view font anew from a LOGFONT (the previous one is deleted).
void RecreateViewFont(const LOGFONTA& font);
void DeleteViewFont();

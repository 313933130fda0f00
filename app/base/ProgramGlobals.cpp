/*
 * Defines the objects shared by the whole program and renews or deletes the view font.
 */
#include "app/base/ProgramGlobals.h"

OSVERSIONINFOA g_osVersion = {};
HFONT g_hViewFont = nullptr;
char g_szHelpPath[MAX_PATH] = {};
char g_szTipsPath[MAX_PATH] = {};
const char* g_pszGeneralWndClass = nullptr;
UINT g_nShellIdListFormat = 0;
std::array<HBITMAP, kSharedBitmapCount> g_hSharedBitmaps{};
std::array<HCURSOR, kSharedCursorCount> g_hSharedCursors{};

void RecreateViewFont(const LOGFONTA& font)
{
    DeleteViewFont();
    g_hViewFont = ::CreateFontIndirectA(&font);
}

void DeleteViewFont()
{
    if (g_hViewFont != nullptr)
        ::DeleteObject(g_hViewFont);
    // Nulled so that another call cannot delete the same handle twice.
    g_hViewFont = nullptr;
}

// CTiledToolBar: the tool bars of the Explorer and Navigator windows. The
// background is tiled with bitmap 542; the window puts a folder combo box
// on one of its separators. Preview Toggle, Browse Back and Browse Forward
// open a menu when held down for the hold delay: the bar arms a timer on
// the press, a release first disarms it (an ordinary click), and when it
// fires the bar asks its parent window to fill the menu (the preview
// placement menu comes with its four items, for the window to check one;
// the history menus come empty) and tracks it below the button.
#pragma once

#include "app/controls/CorvTool.h"

#include <vector>

class CFolderCombo;

// Bitmap resource of the tiled background.
constexpr UINT kTiledBackgroundBitmap = 542;

// Where the background's tiles go in a client of width x height: rows of
// tileSize from y 0 to the bottom, the first row from x -tileSize/2, the
// next from 0, and so on alternately, each up to the right edge.
std::vector<POINT> BackgroundTiles(int width, int height, int tileSize);

class CTiledToolBar : public CCorvTool
{
    DECLARE_DYNAMIC(CTiledToolBar)
public:
    // TB_SETSTATE of the command with the low 16 bits of state.
    void SetButtonState(UINT id, UINT state);
    // The hold timer pending (its kind: 1 preview, 2 back, 3 forward), or 0.
    UINT_PTR GetPendingHold() const { return m_nHoldTimer; }

    int m_nHoldDelay = 500;     // ms
    UINT_PTR m_nHoldTimer = 0;
    int m_bTiled = 1;
    // The folder combo box the window puts on the bar; the window owns it
    // and it is destroyed with the bar as its child window.
    CFolderCombo* m_pFolderCombo = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

    // Opens the menu of a hold of that kind.
    void ShowHoldMenu(UINT_PTR kind);
    void KillHoldTimer();
    static void CALLBACK HoldTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);

    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnNcDestroy();
};

// The bar being pressed and the pressed button's rectangle on the screen,
// while a press is held.
extern CTiledToolBar* g_pPressedToolBar;
extern RECT g_rcPressedButton;

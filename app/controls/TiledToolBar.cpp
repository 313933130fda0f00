/*
 * Tiles a tool bar's background and turns a long press on three of its buttons into a popup menu.
 * A press records the bar and the button's screen rectangle in two globals and, for a button in
 * the hold table, starts a window timer whose id is the kind of hold. A release or the window's
 * destruction kills that timer. If it fires first, its callback finds the bar again from the
 * window handle and opens the menu, which the parent window completes before it is tracked.
 */
#include "app/controls/TiledToolBar.h"

#include "app/base/ProgramMessages.h"
#include "app/controls/SysColorBitmap.h"
#include "app/controls/ToolBarCommands.h"
#include "framework/DC.h"
#include "framework/Menu.h"
#include "framework/ResourceHandle.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CTiledToolBar, CCorvTool)

BEGIN_MESSAGE_MAP(CTiledToolBar, CCorvTool)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CTiledToolBar* g_pPressedToolBar = nullptr;
RECT g_rcPressedButton{};

namespace
{
// Both the step between tiles and the side of the square copied from the bitmap, so the tiles of a
// row meet without a gap.
constexpr int kTileSize = 128;

// The held buttons, the kind of hold (the timer id) and the message that
// lets the parent window fill the menu.
struct HoldButton
{
    UINT command;
    // Must not be 0, which in m_nHoldTimer stands for no pending hold.
    UINT_PTR kind;
    UINT message;
};
constexpr HoldButton kHoldButtons[] = {
    {ID_PREVIEW_TOGGLE, 1, WM_PREVIEWMENU},
    {ID_BROWSE_BACK, 2, WM_BACKMENU},
    {ID_BROWSE_FORWARD, 3, WM_FORWARDMENU},
};

const HoldButton* HoldOfCommand(UINT command)
{
    for (const HoldButton& hold : kHoldButtons) {
        if (hold.command == command)
            return &hold;
    }
    return nullptr;
}

const HoldButton* HoldOfKind(UINT_PTR kind)
{
    for (const HoldButton& hold : kHoldButtons) {
        if (hold.kind == kind)
            return &hold;
    }
    return nullptr;
}
}

std::vector<POINT> BackgroundTiles(int width, int height, int tileSize)
{
    std::vector<POINT> tiles;
    // A step of 0 or less would keep the loops below from ending.
    if (tileSize <= 0)
        return tiles;
    int row = 0;
    for (int y = 0; y < height; y += tileSize, ++row) {
        // Even rows start half a tile to the left: in a client of 200 x 200 with tiles of 128, row
        // 0 starts tiles at x -64, 64 and 192, row 1 at 0 and 128.
        for (int x = row % 2 == 0 ? -tileSize / 2 : 0; x < width; x += tileSize)
            tiles.push_back({x, y});
    }
    return tiles;
}

void CTiledToolBar::SetButtonState(UINT id, UINT state)
{
    SendMessage(TB_SETSTATE, id, MAKELPARAM(state & 0xFFFF, 0));
}

BOOL CTiledToolBar::OnEraseBkgnd(CDC* dc)
{
    if (!m_bTiled)
        return CCorvTool::OnEraseBkgnd(dc);
    // Loaded afresh at each erase, so the tiles take the system colours of that moment; the bitmap
    // is deleted again below.
    HBITMAP tile = LoadSysColorBitmap(AfxGetResourceHandle(), MAKEINTRESOURCEA(kTiledBackgroundBitmap), FALSE);
    if (tile == nullptr)
        return TRUE;
    HDC memory = ::CreateCompatibleDC(*dc);
    if (memory != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, tile);
        CRect client;
        GetClientRect(&client);
        for (const POINT& at : BackgroundTiles(client.right, client.bottom, kTileSize))
            ::BitBlt(*dc, at.x, at.y, kTileSize, kTileSize, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
    }
    ::DeleteObject(tile);
    return TRUE;
}

void CTiledToolBar::OnLButtonDown(UINT flags, CPoint point)
{
    CCorvTool::OnLButtonDown(flags, point);
    const int index = ButtonFromPoint(point);
    if (index < 0 || m_hWnd == nullptr)
        return;
    CRect button;
    GetItemRect(index, &button);
    // TrackPopupMenu takes screen coordinates, so the rectangle is kept in them.
    ClientToScreen(&button);
    g_pPressedToolBar = this;
    g_rcPressedButton = button;
    if (const HoldButton* hold = HoldOfCommand(GetItemID(index))) {
        KillHoldTimer();
        m_nHoldTimer = ::SetTimer(m_hWnd, hold->kind, static_cast<UINT>(m_nHoldDelay), HoldTimerProc);
    }
}

void CTiledToolBar::OnLButtonUp(UINT, CPoint)
{
    // Disarmed before the control handles the release and sends the click's command, so no menu
    // can follow an ordinary click.
    KillHoldTimer();
    Default();
}

void CTiledToolBar::OnNcDestroy()
{
    KillHoldTimer();
    // Another bar may have been pressed since; its pointer must stay.
    if (g_pPressedToolBar == this)
        g_pPressedToolBar = nullptr;
    Default();
}

void CTiledToolBar::KillHoldTimer()
{
    if (m_nHoldTimer != 0 && m_hWnd != nullptr)
        ::KillTimer(m_hWnd, m_nHoldTimer);
    m_nHoldTimer = 0;
}

void CALLBACK CTiledToolBar::HoldTimerProc(HWND window, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(window, id);
    auto* bar = dynamic_cast<CTiledToolBar*>(CWnd::FromHandlePermanent(window));
    if (bar == nullptr)
        return;
    // The timer is already killed, so the field is cleared before the menu runs its own message
    // loop.
    bar->m_nHoldTimer = 0;
    bar->ShowHoldMenu(id);
}

void CTiledToolBar::ShowHoldMenu(UINT_PTR kind)
{
    const HoldButton* hold = HoldOfKind(kind);
    CWnd* parent = GetParent();
    CMenu menu;
    if (hold == nullptr || parent == nullptr || !menu.CreatePopupMenu())
        return;
    if (kind == 1) {
        menu.AppendMenu(MF_STRING, ID_PREVIEW_BESIDE, "Preview beside");
        menu.AppendMenu(MF_STRING, ID_PREVIEW_BELOW, "Preview below");
        menu.AppendMenu(MF_STRING, ID_NO_PREVIEW, "No Preview");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, ID_STATISTICS_ONLY, "Statistics Only");
    }
    // The window may close while its menu is open; then the bar is gone too.
    const HWND bar = m_hWnd;
    parent->SendMessage(hold->message, 0, reinterpret_cast<LPARAM>(menu.GetSafeHmenu()));
    if (!::IsWindow(bar))
        return;
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, g_rcPressedButton.left, g_rcPressedButton.bottom, parent);
    if (!::IsWindow(bar))
        return;
    // The menu took the release: drop the pressed look, keep the buttons enabled.
    for (const HoldButton& button : kHoldButtons) {
        // The answer is -1 for a command this bar has no button for. Otherwise just the pressed
        // bit goes: enabled and pressed, 4 + 2, becomes 4.
        const LRESULT state = ::SendMessageA(bar, TB_GETSTATE, button.command, 0);
        if (state != -1)
            ::SendMessageA(bar, TB_SETSTATE, button.command, MAKELPARAM(state & ~TBSTATE_PRESSED, 0));
    }
}

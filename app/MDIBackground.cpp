/*
 * Paints the MDI client's background on each erase and repaints it whole after each change of
 * position or size. Two plain functions work out where the tiles and the picture go, from the
 * client size alone, and the erase handler draws them in that order, so the picture lies over the
 * tiles.
 */
#include "app/MDIBackground.h"

#include "app/ProgramRes.h"
#include "app/base/FrameStateRecord.h"
#include "app/base/TransparentBitmap.h"
#include "framework/WinApp.h"

namespace
{
constexpr int kCell = 128;
constexpr int kPicture = 265;
}

std::vector<POINT> BackgroundTiles(int right, int bottom)
{
    std::vector<POINT> cells;
    int row = 0;
    // For right 300 and bottom 200, row 0 gets x -64, 64 and 192, and row 1 gets 0, 128 and 256.
    for (int y = 0; y <= bottom; y += kCell, ++row)
        for (int x = row % 2 == 0 ? -kCell / 2 : 0; x <= right; x += kCell)
            cells.push_back(POINT{x, y});
    return cells;
}

POINT BackgroundPicturePosition(int right, int bottom)
{
    // A client 1000 wide gives x 367; one narrower than 265 gives a negative x, cutting both
    // sides.
    return POINT{(right - kPicture) / 2, (bottom - kPicture) / 2};
}

BEGIN_MESSAGE_MAP(CMDIBackground, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CMDIBackground::CMDIBackground() = default;

void CMDIBackground::OnContextMenu(CPoint) {}

BOOL CMDIBackground::OnEraseBkgnd(CDC* dc)
{
    // TRUE tells Windows the erase is done, so no default brush fills the area.
    if (g_bRestoringEnvironment)
        return TRUE;
    HDC target = dc->GetSafeHdc();
    HDC memory = ::CreateCompatibleDC(target);
    if (memory == nullptr)
        return TRUE;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    HINSTANCE module = AfxGetResourceHandle();
    if (HBITMAP tile = ::LoadBitmapA(module, MAKEINTRESOURCEA(IDB_TOOLBAR_TILE))) {
        // The old bitmap must go back before the tile is deleted, as GDI cannot delete a selected
        // bitmap.
        HGDIOBJ old = ::SelectObject(memory, tile);
        for (const POINT& cell : BackgroundTiles(client.right, client.bottom))
            ::BitBlt(target, cell.x, cell.y, kCell, kCell, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
        ::DeleteObject(tile);
    }
    ::DeleteDC(memory);
    // The painter blackens the picture's blue: a fresh copy each time.
    if (HBITMAP picture = ::LoadBitmapA(module, MAKEINTRESOURCEA(IDB_BACKGROUND_PICTURE))) {
        const POINT at = BackgroundPicturePosition(client.right, client.bottom);
        DrawTransparentBitmap(target, picture, at.x, at.y, kPicture, kPicture, RGB(0, 0, 255));
        ::DeleteObject(picture);
    }
    return TRUE;
}

void CMDIBackground::OnWindowPosChanged(WINDOWPOS* pos)
{
    CWnd::OnWindowPosChanged(pos);
    // The picture stays centred.
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CMDIBackground::OnRButtonUp(UINT, CPoint point)
{
    ::ClientToScreen(m_hWnd, &point);
    OnContextMenu(point);
}

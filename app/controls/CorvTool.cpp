/*
 * Runs a toolbar that keeps its last button at the right edge by resizing the separator before it
 * whenever the bar changes size. Right clicks on a button open a small help menu, and left clicks
 * can also ask a running operation to stop. Most handlers call Default() so that the control's own
 * handling still takes place.
 */
#include "app/controls/CorvTool.h"

#include "app/base/FrameStateRecord.h"
#include "app/controls/ToolBarCommands.h"
#include "app/controls/ToolBarLayout.h"
#include "engine/job/Operation.h"
#include "framework/FrameWnd.h"
#include "framework/Menu.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CCorvTool, CToolBar)

BEGIN_MESSAGE_MAP(CCorvTool, CToolBar)
    ON_WM_SIZE()
    ON_WM_RBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

BOOL CCorvTool::Create(CWnd* parent, DWORD style, UINT id)
{
    // The caller's WS_VISIBLE bit is overridden either way: a restored environment with
    // toolBarVisible 0 starts hidden.
    const bool hidden = StartsHidden() || (g_bRestoringEnvironment != 0 && g_FrameState.toolBarVisible == 0);
    style = hidden ? (style & ~WS_VISIBLE) : (style | WS_VISIBLE);
    return CToolBar::Create(parent, style, id);
}

int CCorvTool::ButtonFromPoint(CPoint point) const
{
    const int count = ButtonCount();
    for (int i = 0; i < count; ++i) {
        CRect rect;
        GetItemRect(i, &rect);
        if (rect.PtInRect(point))
            return i;
    }
    return -1;
}

int CCorvTool::ButtonCount() const
{
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

void CCorvTool::OnSize(UINT, int, int)
{
    // The control handles the new size first, so the item rectangles read below are current.
    Default();
    const int count = ButtonCount();
    if (count == 0)
        return;
    if (count >= 2) {
        UINT id;
        UINT style;
        int width;
        GetButtonInfo(count - 2, id, style, width);
        // Without a separator just before the last button there is nothing to stretch, and the
        // layout stays as it is.
        if (id == ID_SEPARATOR && (style & TBBS_SEPARATOR)) {
            CRect client;
            // Takes the window's outer rectangle in client coordinates, so its right edge includes
            // the border.
            GetWindowRect(&client);
            ScreenToClient(&client);
            CRect last;
            CRect separator;
            GetItemRect(count - 1, &last);
            GetItemRect(count - 2, &separator);
            const int pinned = PinningSeparatorWidth(client.right, last.Width(), separator.left);
            // For a separator the last argument is its width, not an image index; an unchanged
            // width is not set again.
            if (pinned != width)
                SetButtonInfo(count - 2, ID_SEPARATOR, TBBS_SEPARATOR, pinned);
        }
    }
    Invalidate(TRUE);
}

void CCorvTool::OnRButtonUp(UINT, CPoint point)
{
    if (ButtonFromPoint(point) < 0) {
        Default();
        return;
    }
    // Tooltips are off while the menu is open. TrackPopupMenu returns only after it closes, and
    // then they are turned on again.
    HWND tips = reinterpret_cast<HWND>(SendMessage(TB_GETTOOLTIPS));
    if (tips != nullptr)
        ::SendMessageA(tips, TTM_ACTIVATE, FALSE, 0);
    CMenu menu;
    if (menu.CreatePopupMenu()) {
        menu.AppendMenu(MF_STRING, ID_WHAT_IS_THIS, "What is this?");
        POINT cursor;
        ::GetCursorPos(&cursor);
        CWnd* owner = GetParentFrame();
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y,
                            owner != nullptr ? owner : GetParent());
    }
    if (tips != nullptr)
        ::SendMessageA(tips, TTM_ACTIVATE, TRUE, 0);
}

void CCorvTool::OnLButtonDown(UINT, CPoint)
{
    // Only a folder tree's expansion and a search stop at a click on a bar;
    // a zip, extraction or test ends only through its own Stop button.
    int running = g_nOperation.load();
    if (running == operationExpand || running == operationSearch)
        g_nOperation.compare_exchange_strong(running, operationStop);
    Default();
}

void CCorvTool::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    CRect rect = params->rgrc[0];
    // The vertical border layout is used only when IsHorizontal() is false and CBRS_ORIENT_VERT is
    // set.
    CalcInsideRect(rect, IsHorizontal() || !(m_dwStyle & CBRS_ORIENT_VERT));
    // Extends the client area two pixels upwards, into the space CalcInsideRect took off.
    rect.top -= 2;
    params->rgrc[0] = rect;
}

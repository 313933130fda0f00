/*
 * Passes the folder combo's WM_COMMAND notifications on to the parent frame; for those the base
 * class is not called, even when there is no frame to receive them.
 */
#include "views/NavigationBar.h"

#include "app/controls/FolderCombo.h"
#include "framework/FrameWnd.h"

IMPLEMENT_DYNAMIC(CNavigationBar, CTiledToolBar)

BOOL CNavigationBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only a control's notification: the bar's own buttons route themselves.
    if (lParam != 0 && m_pFolderCombo != nullptr && reinterpret_cast<HWND>(lParam) == m_pFolderCombo->m_hWnd) {
        if (CFrameWnd* window = GetParentFrame())
            window->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CTiledToolBar::OnCommand(wParam, lParam);
}

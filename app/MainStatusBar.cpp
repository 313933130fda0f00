/*
 * Settles WS_VISIBLE from the saved frame state before the base class creates the window,
 * overriding the caller's style.
 */
#include "app/MainStatusBar.h"

#include "app/base/FrameStateRecord.h"

IMPLEMENT_DYNAMIC(CMainStatusBar, CStatusBar)

BOOL CMainStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    if (g_FrameState.statusBarVisible != 0)
        style |= WS_VISIBLE;
    else
        style &= ~static_cast<DWORD>(WS_VISIBLE);
    return CStatusBar::Create(parent, style, id);
}

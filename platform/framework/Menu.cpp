/*
 * Ties a menu handle to its object through the per-thread map, where Attach enters it and Detach
 * takes it out. Loading goes through Attach, so a failed load gives FALSE and leaves the object
 * empty.
 */
#include "framework/Menu.h"

#include "framework/MenuSeam.h"
#include "framework/ResourceHandle.h"
#include "framework/ThreadState.h"
#include "framework/Wnd.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::Attach(HMENU menu)
{
    // A second handle would overwrite the first, which then nobody would destroy.
    ASSERT(m_hMenu == nullptr);
    if (menu == nullptr)
        return FALSE;
    m_hMenu = menu;
    GetThreadState().menus.Add(menu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    if (menu != nullptr)
        GetThreadState().menus.Remove(menu, this);
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach runs first, so the map no longer lists the handle when the system destroys it and may
    // reuse its value.
    return ::DestroyMenu(Detach());
}

CMenu* CMenu::FromHandlePermanent(HMENU menu)
{
    return GetThreadState().menus.FindPermanent(menu);
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    return GetThreadState().menus.FromHandle(menu);
}

void CMenu::DeleteTempMap()
{
    GetThreadState().menus.DeleteTemporary();
}

BOOL CMenu::LoadMenu(UINT id)
{
    return LoadMenu(MAKEINTRESOURCEA(id));
}

BOOL CMenu::LoadMenu(const char* name)
{
    return Attach(::LoadMenuA(AfxGetResourceHandle(), name));
}

int CMenu::GetMenuString(UINT id, CString& text, UINT flags) const
{
    char buffer[256] = {};
    // Text beyond 255 characters is cut off.
    int length = ::GetMenuStringA(m_hMenu, id, buffer, sizeof buffer, flags);
    text = buffer;
    return length;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT)
{
    return CMenuSeam::Track(m_hMenu, flags, x, y, CWnd::HandleOf(owner));
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

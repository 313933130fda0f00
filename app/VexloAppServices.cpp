// CVexloApp: the menu items with the program's check mark, bitmaps in the
// system colours and the status-bar text.
#include "app/VexloApp.h"

#include "app/MainFrame.h"

#include "app/controls/SysColorBitmap.h"
#include "framework/ResourceHandle.h"

namespace
{
// A popup's id is its menu handle: it is found by position, where it was
// put or, appended or put before a command, by its menu.
int PopupPosition(HMENU menu, UINT position, UINT flags, HMENU popup)
{
    const int count = ::GetMenuItemCount(menu);
    // The count already includes the new item: put at 5 in a menu of five, it is found at 5 of
    // six. An append position such as 0xFFFFFFFF fails the test and goes to the search.
    if ((flags & MF_BYPOSITION) && position < static_cast<UINT>(count))
        return static_cast<int>(position);
    for (int i = 0; i < count; ++i)
        if (::GetSubMenu(menu, i) == popup)
            return i;
    return -1;
}
}

void CVexloApp::InsertMenuSpecial(HMENU menu, UINT position, UINT flags, UINT id, const char* text)
{
    // The item is always inserted checked, and the same bitmap serves below for both the checked
    // and unchecked state.
    if (!::InsertMenuA(menu, position, flags | MF_USECHECKBITMAPS | MF_CHECKED, id, text))
        return;
    if (!(flags & MF_POPUP)) {
        if ((flags & MF_BYPOSITION) && position < static_cast<UINT>(::GetMenuItemCount(menu)))
            ::SetMenuItemBitmaps(menu, position, MF_BYPOSITION, m_hCheckMark, m_hCheckMark);
        else
            ::SetMenuItemBitmaps(menu, id, MF_BYCOMMAND, m_hCheckMark, m_hCheckMark);
        return;
    }
    const int inserted = PopupPosition(menu, position, flags, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
    if (inserted != -1)
        ::SetMenuItemBitmaps(menu, static_cast<UINT>(inserted), MF_BYPOSITION, m_hCheckMark, m_hCheckMark);
}

void CVexloApp::LoadSysColorBitmap(HBITMAP& bitmap, UINT resourceId, BOOL oneColour)
{
    // The caller's old bitmap is destroyed first and the handle nulled, so a missing resource
    // leaves null, not a stale handle.
    if (bitmap != nullptr) {
        ::DeleteObject(bitmap);
        bitmap = nullptr;
    }
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(resourceId), reinterpret_cast<LPCSTR>(RT_BITMAP));
    if (found == nullptr)
        return;
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        return;
    // The system colours are read at each call, so a colour change shows only after loading again.
    bitmap = MakeSysColorBitmap(bytes, ::SizeofResource(module, found), oneColour != FALSE, CurrentSysColors());
}

void CVexloApp::SetStatusText(const char* text)
{
    CMainFrame* frame = m_pMainFrame;
    // Text sent while there is no main frame or status bar is dropped.
    if (frame == nullptr || !::IsWindow(frame->m_hWnd) || frame->m_wndStatusBar.m_hWnd == nullptr)
        return;
    frame->m_wndStatusBar.SetPaneText(0, text, FALSE);
    frame->m_wndStatusBar.Invalidate();
    // Paints at once, so the text appears even if the caller goes on working without handling
    // messages.
    frame->m_wndStatusBar.UpdateWindow();
}

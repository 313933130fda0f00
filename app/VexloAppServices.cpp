// CVexloApp: the menu items with the program's check mark, and bitmaps in
// the system colours.
#include "app/VexloApp.h"

#include "app/SysColorBitmap.h"
#include "framework/ResourceHandle.h"

namespace
{
// The position of the item just inserted: where it was put, or for an
// appended item or a popup (whose id is its menu) found by command or menu.
int InsertedPosition(HMENU menu, UINT position, UINT flags, UINT_PTR id)
{
    const int count = ::GetMenuItemCount(menu);
    if ((flags & MF_BYPOSITION) && position < static_cast<UINT>(count))
        return static_cast<int>(position);
    for (int i = 0; i < count; ++i) {
        if (flags & MF_POPUP) {
            if (::GetSubMenu(menu, i) == reinterpret_cast<HMENU>(id))
                return i;
        } else if (::GetMenuItemID(menu, i) == id) {
            return i;
        }
    }
    return -1;
}
}

void CVexloApp::InsertMenuSpecial(HMENU menu, UINT position, UINT flags, UINT id, const char* text)
{
    if (!::InsertMenuA(menu, position, flags | MF_USECHECKBITMAPS | MF_CHECKED, id, text))
        return;
    const int inserted = InsertedPosition(menu, position, flags, id);
    if (inserted != -1)
        ::SetMenuItemBitmaps(menu, static_cast<UINT>(inserted), MF_BYPOSITION, m_hCheckMark, m_hCheckMark);
}

void CVexloApp::LoadSysColorBitmap(HBITMAP& bitmap, UINT resourceId, BOOL oneColour)
{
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
    bitmap = MakeSysColorBitmap(bytes, ::SizeofResource(module, found), oneColour != FALSE, CurrentSysColors());
}

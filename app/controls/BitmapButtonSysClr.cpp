#include "app/controls/BitmapButtonSysClr.h"

#include "app/controls/SysColorBitmap.h"

#include "framework/ResourceHandle.h"
#include "framework/String.h"

IMPLEMENT_DYNAMIC(CBitmapButtonSysClr, CBitmapButton)

namespace
{
// Drops what bitmap held and loads the named bitmap in the current system
// colours; false when there is none.
bool LoadSysColorBitmapNamed(CBitmap& bitmap, const char* name)
{
    bitmap.DeleteObject();
    HBITMAP made = LoadSysColorBitmap(AfxGetResourceHandle(), name, FALSE);
    return made != nullptr && bitmap.Attach(made);
}
}

BOOL CBitmapButtonSysClr::LoadBitmaps(const char* up, const char* down, const char* focus, const char* disabled)
{
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
    if (up == nullptr || !LoadSysColorBitmapNamed(m_bitmap, up))
        return FALSE;
    // Each is tried, whatever became of the one before; a name not given
    // is not missing.
    auto load = [](CBitmap& bitmap, const char* name) {
        return name == nullptr || LoadSysColorBitmapNamed(bitmap, name);
    };
    const bool hasDown = load(m_bitmapSel, down);
    const bool hasFocus = load(m_bitmapFocus, focus);
    const bool hasDisabled = load(m_bitmapDisabled, disabled);
    return hasDown && hasFocus && hasDisabled ? TRUE : FALSE;
}

BOOL CBitmapButtonSysClr::AutoLoad(UINT id, CWnd* parent)
{
    if (!SubclassDlgItem(id, parent))
        return FALSE;
    CString base;
    GetWindowText(base);
    LoadBitmaps(base + "U", base + "D", base + "F", base + "X");
    if (m_bitmap.GetSafeHandle() == nullptr)
        return FALSE;
    // Only an owner-drawn button shows its bitmaps.
    if ((GetStyle() & BS_TYPEMASK) != BS_OWNERDRAW)
        SetButtonStyle(BS_OWNERDRAW, FALSE);
    SizeToContent();
    return TRUE;
}

/*
 * Loads up to four bitmaps for a button and paints the one that fits the item's state. Both
 * LoadBitmaps forms and AutoLoad end in the same loader, which empties each member before it loads
 * anew. DrawItem later reads those members and falls back to the up bitmap where a state has none
 * of its own.
 */
#include "framework/BitmapButton.h"

#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

namespace
{
// Loads name into bitmap (dropping what it held); true when nothing was asked.
bool LoadOne(CBitmap& bitmap, const char* name)
{
    bitmap.DeleteObject();
    return name == nullptr || bitmap.LoadBitmap(name);
}
}

BOOL CBitmapButton::LoadBitmaps(const char* up, const char* down, const char* focus, const char* disabled)
{
    // Without an up bitmap the other three are emptied too, so nothing of an earlier set stays
    // behind.
    if (!LoadOne(m_bitmap, up) || up == nullptr) {
        LoadOne(m_bitmapSel, nullptr);
        LoadOne(m_bitmapFocus, nullptr);
        LoadOne(m_bitmapDisabled, nullptr);
        return FALSE;
    }
    bool allLoaded = LoadOne(m_bitmapSel, down);
    // The load stands before && so that it runs even when an earlier one failed.
    allLoaded = LoadOne(m_bitmapFocus, focus) && allLoaded;
    allLoaded = LoadOne(m_bitmapDisabled, disabled) && allLoaded;
    return allLoaded;
}

BOOL CBitmapButton::LoadBitmaps(UINT up, UINT down, UINT focus, UINT disabled)
{
    // Id 0 becomes nullptr, which LoadOne takes as not asked for.
    auto name = [](UINT id) { return id != 0 ? MAKEINTRESOURCEA(id) : nullptr; };
    return LoadBitmaps(name(up), name(down), name(focus), name(disabled));
}

BOOL CBitmapButton::AutoLoad(UINT id, CWnd* parent)
{
    if (!SubclassDlgItem(id, parent))
        return FALSE;
    CString base;
    GetWindowText(base);
    // The result is dropped because only a missing up bitmap counts as failure here.
    LoadBitmaps(base + "U", base + "D", base + "F", base + "X");
    if (m_bitmap.GetSafeHandle() == nullptr)
        return FALSE;
    SetButtonStyle(BS_OWNERDRAW, FALSE);
    SizeToContent();
    return TRUE;
}

void CBitmapButton::SizeToContent()
{
    BITMAP info{};
    if (m_bitmap.GetBitmap(&info) == 0)
        return;
    SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    CBitmap* bitmap = &m_bitmap;
    // Pressed goes before focus and focus before disabled: with ODS_SELECTED and ODS_FOCUS both
    // set, m_bitmapSel shows if loaded, otherwise m_bitmapFocus.
    if ((item->itemState & ODS_SELECTED) && m_bitmapSel.GetSafeHandle() != nullptr)
        bitmap = &m_bitmapSel;
    else if ((item->itemState & ODS_FOCUS) && m_bitmapFocus.GetSafeHandle() != nullptr)
        bitmap = &m_bitmapFocus;
    else if ((item->itemState & ODS_DISABLED) && m_bitmapDisabled.GetSafeHandle() != nullptr)
        bitmap = &m_bitmapDisabled;
    if (bitmap->GetSafeHandle() == nullptr)
        return;
    CDC* target = CDC::FromHandle(item->hDC);
    CDC memory;
    if (!memory.CreateCompatibleDC(target))
        return;
    CBitmap* old = memory.SelectObject(bitmap);
    const RECT& r = item->rcItem;
    target->BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &memory, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before that DC is destroyed.
    memory.SelectObject(old);
}

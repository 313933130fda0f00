/*
 * Supplies the list box's text and hit-test helpers, and the default owner-draw handlers that the
 * reflected messages reach unless a derived class overrides them.
 */
#include "framework/ListBox.h"

#include <string>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BEGIN_MESSAGE_MAP(CListBox, CWnd)
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_MEASUREITEM_REFLECT()
    ON_WM_COMPAREITEM_REFLECT()
    ON_WM_DELETEITEM_REFLECT()
END_MESSAGE_MAP()

void CListBox::GetText(int index, CString& text) const
{
    int length = GetTextLen(index);
    // LB_GETTEXTLEN gives LB_ERR, which is -1, for a bad index.
    if (length < 0) {
        text.Empty();
        return;
    }
    // One byte more than the length, for the terminator that LB_GETTEXT writes.
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    GetText(index, buffer.data());
    text = buffer.c_str();
}

UINT CListBox::ItemFromPoint(CPoint point, BOOL& outside) const
{
    // The low word is the item index and the high word is nonzero when the point lies outside.
    auto result = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)));
    outside = HIWORD(result) != 0;
    return LOWORD(result);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

int CListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}

void CListBox::DeleteItem(LPDELETEITEMSTRUCT)
{
}

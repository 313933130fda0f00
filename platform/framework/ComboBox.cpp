/*
 * Copies item text into a CString and gives the reflected owner-draw messages defaults that do
 * nothing.
 */
#include "framework/ComboBox.h"

#include <string>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BEGIN_MESSAGE_MAP(CComboBox, CWnd)
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_MEASUREITEM_REFLECT()
    ON_WM_COMPAREITEM_REFLECT()
    ON_WM_DELETEITEM_REFLECT()
END_MESSAGE_MAP()

void CComboBox::GetLBText(int index, CString& text) const
{
    // A bad index gives CB_ERR, which is -1, and so an empty text.
    int length = GetLBTextLen(index);
    if (length < 0) {
        text.Empty();
        return;
    }
    // One more for the terminating zero: an item of 5 characters needs 6.
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    GetLBText(index, buffer.data());
    text = buffer.c_str();
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}

void CComboBox::DeleteItem(LPDELETEITEMSTRUCT)
{
}

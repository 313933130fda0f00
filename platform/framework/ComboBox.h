// CComboBox: a combo box. Owner-drawn combo boxes draw, measure and order
// their items in DrawItem, MeasureItem and CompareItem, reflected from the
// parent as for CListBox.
#pragma once

#include "framework/Wnd.h"

// The accessors send a CB_ message to the control and keep no copy of its state, so the window
// must exist first. Where a message reports failure, CB_ERR (-1) comes back unchanged.
class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create("COMBOBOX", nullptr, style, rect, parent, id);
    }
    int GetCount() const { return Int(SendMessage(CB_GETCOUNT)); }
    // Gives -1 when nothing is selected.
    int GetCurSel() const { return Int(SendMessage(CB_GETCURSEL)); }
    // Index -1 clears the selection and also returns -1, which is then no failure.
    int SetCurSel(int index) { return Int(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    // A sorted box puts the item in its sorted place, so use the returned index. An owner-drawn
    // box without CBS_HASSTRINGS stores the pointer itself, which must then outlive the item.
    int AddString(const char* item) { return Int(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item))); }
    // Index -1 appends. The item stays where it is put, even in a sorted box.
    int InsertString(int index, const char* item)
    {
        return Int(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    // Returns how many items remain. Later items move up: after deleting item 2, the old item 3 is
    // item 2.
    int DeleteString(UINT index) { return Int(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    // No size is passed, so buffer must have room for GetLBTextLen(index) + 1 characters.
    int GetLBText(int index, char* buffer) const
    {
        return Int(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
    }
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const { return Int(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }
    // A failure reads the same as a stored value of -1.
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index))); }
    int SetItemData(int index, DWORD_PTR data) { return Int(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data))); }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
    // Index -1 asks for the height of the selection field instead of a list item.
    int GetItemHeight(int index) const { return Int(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
    int SetItemHeight(int index, UINT height) { return Int(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), height)); }
    // Matches the start of an item without regard to case. The search begins after startAfter and
    // wraps round; -1 begins at the top.
    int FindString(int startAfter, const char* item) const
    {
        return Int(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(item)));
    }
    // The whole text must match, again without regard to case: "pen" finds "Pen" but not "Pencil".
    int FindStringExact(int startAfter, const char* item) const
    {
        return Int(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(item)));
    }
    // Searches as FindString does and selects what it finds; with no match the selection stays.
    int SelectString(int startAfter, const char* item)
    {
        return Int(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(item)));
    }
    BOOL LimitText(int maxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(maxChars))); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
    int SetDroppedWidth(UINT width) { return Int(SendMessage(CB_SETDROPPEDWIDTH, width)); }

    // Owner-drawn combo boxes; the defaults draw nothing and keep insertion order.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
    // Negative, zero or positive as the first item sorts before, level with or after the second.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT item);
    // The place to free what an item's data points to, since the item is going away.
    virtual void DeleteItem(LPDELETEITEMSTRUCT item);

protected:
    DECLARE_MESSAGE_MAP()
    static int Int(LRESULT result) { return static_cast<int>(result); }
};

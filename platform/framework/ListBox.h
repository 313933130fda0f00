// CListBox: a list box. An owner-drawn list box draws, measures and (when
// sorted without strings) orders its items in DrawItem, MeasureItem and
// CompareItem, which its parent reflects to it; DeleteItem hears of items
// that go.
#pragma once

#include "framework/Wnd.h"

// A thin layer over the LB_ messages: each call sends one to the window and returns its result, so
// the control holds the state and the window must exist first. Failures come back as the control's
// negative codes, LB_ERR (-1) or LB_ERRSPACE (-2), and callers must test for them.
class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create("LISTBOX", nullptr, style, rect, parent, id);
    }
    int GetCount() const { return Int(SendMessage(LB_GETCOUNT)); }
    // For a single-selection list; LB_ERR means that nothing is selected.
    int GetCurSel() const { return Int(SendMessage(LB_GETCURSEL)); }
    // Index -1 clears the selection, and the control then returns LB_ERR although nothing failed.
    int SetCurSel(int index) { return Int(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
    int GetSel(int index) const { return Int(SendMessage(LB_GETSEL, static_cast<WPARAM>(index))); }
    // For multiple-selection lists only; index -1 applies select to every item.
    int SetSel(int index, BOOL select = TRUE) { return Int(SendMessage(LB_SETSEL, select, index)); }
    int GetSelCount() const { return Int(SendMessage(LB_GETSELCOUNT)); }
    // items must have room for maxItems entries; the result is the number actually written.
    int GetSelItems(int maxItems, int* items) const
    {
        return Int(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(maxItems), reinterpret_cast<LPARAM>(items)));
    }
    int GetCaretIndex() const { return Int(SendMessage(LB_GETCARETINDEX)); }
    int SetCaretIndex(int index, BOOL scroll = TRUE) { return Int(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index), scroll)); }
    int GetTopIndex() const { return Int(SendMessage(LB_GETTOPINDEX)); }
    int SetTopIndex(int index) { return Int(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }

    // Items: text, or for owner-drawn lists without strings the item data.
    int AddString(const char* item) { return Int(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item))); }
    // Unlike AddString this does not sort, even in a list with LBS_SORT; index -1 appends at the
    // end.
    int InsertString(int index, const char* item)
    {
        return Int(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    // Returns the number of items left. Later items move down by one, so a loop deleting several
    // should run from the highest index.
    int DeleteString(UINT index) { return Int(SendMessage(LB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    // The control does not know the buffer's size: it must hold GetTextLen(index) + 1 characters.
    // The CString overload takes care of this.
    int GetText(int index, char* buffer) const
    {
        return Int(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
    }
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const { return Int(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }
    // An error is also returned as LB_ERR, so stored data of -1 cannot be told from a failure.
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index))); }
    int SetItemData(int index, DWORD_PTR data) { return Int(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data))); }
    // A bad index gives a pointer with all bits set, not nullptr.
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
    int GetItemRect(int index, LPRECT rect) const
    {
        return Int(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
    }
    int GetItemHeight(int index) const { return Int(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
    // The height travels in the low word. Index matters only with LBS_OWNERDRAWVARIABLE; otherwise
    // it should be 0 and the height holds for all items.
    int SetItemHeight(int index, UINT height) { return Int(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(height, 0))); }
    // Matches items that begin with the text, ignoring case. The search starts after startAfter
    // and wraps round to the top; -1 searches the whole list.
    int FindString(int startAfter, const char* item) const
    {
        return Int(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(item)));
    }
    // As FindString, but the whole item text must match.
    int FindStringExact(int startAfter, const char* item) const
    {
        return Int(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(item)));
    }
    // Searches by prefix as FindString does and also selects the match; without a match the
    // selection stays.
    int SelectString(int startAfter, const char* item)
    {
        return Int(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(item)));
    }
    void SetColumnWidth(int width) { SendMessage(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(width)); }
    void SetHorizontalExtent(int extent) { SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent)); }
    // The item at a client point; outside is TRUE when the point is below the last item.
    UINT ItemFromPoint(CPoint point, BOOL& outside) const;

    // Owner-drawn lists; the defaults draw nothing and keep insertion order.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
    // Overrides return a negative value, 0 or a positive value as item 1 sorts before, equal to or
    // after item 2.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT item);
    virtual void DeleteItem(LPDELETEITEMSTRUCT item);

protected:
    DECLARE_MESSAGE_MAP()
    static int Int(LRESULT result) { return static_cast<int>(result); }
};

// CZipViewBox: an owner-drawn, sorted list box of the members of an open
// archive document (the UnZip Guide's "Select files to UnZip"). Items are
// member indices. Each row shows the member's Keenpack status icon, its
// type icon, its file name and its folder; members of status 4 (new) and 5
// (deleted) are left out, the others ordered by status and then by
// extension (BrowseRules.h). Equal members keep the list box's own placement.
#pragma once

#include "framework/ListBox.h"
#include "framework/String.h"

class CZipDoc;

class CZipViewBox : public CListBox
{
    DECLARE_DYNAMIC(CZipViewBox)
public:
    // Stores its arguments, clears the counter, subclasses the dialog item
    // and fills; FALSE when the item cannot be subclassed.
    BOOL Attach(UINT id, CWnd* parent, CZipDoc* doc, int mode, const char* mask);

    // Virtual operations, in slot order.
    virtual void Fill();
    virtual CString GetItemName(DWORD_PTR item);
    virtual CString GetItemFolder(DWORD_PTR item);
    virtual CString GetItemPath(DWORD_PTR item);
    virtual int GetStatusIcon(DWORD_PTR item);
    virtual int GetTypeIcon(DWORD_PTR item);
    virtual void InvertItem(LPDRAWITEMSTRUCT item);
    virtual void DrawItemFocus(LPDRAWITEMSTRUCT item);

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    int CompareItem(LPCOMPAREITEMSTRUCT item) override;

    // Fields, in their order.
    CZipDoc* m_pDoc = nullptr;
    int m_nMode = 0;
    CString m_strMask;   // empty: nothing is listed
    int m_nCounter = 0;

protected:
    static RECT MarkArea(const DRAWITEMSTRUCT& item);
};

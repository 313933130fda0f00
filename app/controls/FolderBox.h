// CFolderBox: an owner-drawn multi-column list box over one folder of the
// global catalogue: its subfolders (mode bit 0x10) and its files that match
// the mask, each with its small icon, folders first, files by extension and
// name (FolderItems.h). Subclassed onto a dialog's list box, which must be
// owner-drawn with fixed heights; sorted and without strings it orders its
// items through CompareItem.
//
// Holding the left button with the cursor at or beyond the left or right
// edge scrolls one column back or forward every 150 ms until the button
// goes up or the mode is cancelled.
#pragma once

#include "app/controls/FolderItems.h"

#include "framework/ListBox.h"
#include "framework/String.h"

class CComputerDoc;

class CFolderBox : public CListBox
{
    DECLARE_DYNAMIC(CFolderBox)
public:
    // Mode bit: list the folder's subfolders.
    static constexpr int kListFolders = 0x10;
    // GetItemPath's flags: leave out the drive; end with a backslash.
    static constexpr int kPathNoDrive = 0x1;
    static constexpr int kPathSlash = 0x2;

    // FALSE when the dialog item cannot be subclassed; the box stays unbound.
    BOOL Attach(UINT id, CWnd* parent, int node, int mode, const char* mask);
    // Gives the control back its own window procedure; FALSE when another
    // procedure has replaced ours since.
    BOOL Unsubclass();

    // Virtual operations, in slot order; the Vaz Evedudavi list replaces them.
    virtual void Fill(int node);
    virtual int GetItemDisplayPath(char* buffer, DWORD_PTR item);
    virtual int GetItemEditText(char* buffer, DWORD_PTR item);
    virtual int GetItemName(char* buffer, DWORD_PTR item);
    virtual int GetItemPath(char* buffer, DWORD_PTR item, const char* name, int stop, int flags);
    virtual int GetItemIcon(DWORD_PTR item);
    virtual const char* GetItemNameOffset(DWORD_PTR item);
    virtual const char* GetItemExtOffset(DWORD_PTR item);
    virtual void InvertItem(LPDRAWITEMSTRUCT item);
    virtual void DrawItemFocus(LPDRAWITEMSTRUCT item);

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    int CompareItem(LPCOMPAREITEMSTRUCT item) override;

    // Fields, in their order.
    CComputerDoc* m_pDoc = nullptr;
    int m_nFolder = -1;
    int m_nMode = 0;
    CString m_strMask;      // empty: no files
    int m_nIconTop = 0;     // vertical offset of the icons
    int m_nScrollTimer = 0; // FolderBoxScroll of the running timer

    // Text of an item starts here; the icon sits 6 pixels in.
    static constexpr int kTextLeft = 29;
    static constexpr int kIconLeft = 6;

protected:
    DECLARE_MESSAGE_MAP()
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCancelMode();
    void OnTimer(UINT_PTR id);
    void OnDestroy();

    void StopScrollTimer();
    // Adds an item (the name too when the list keeps strings).
    void AddItem(DWORD_PTR data, const char* name);
    // The strip of an item's rectangle that selection and focus mark.
    static RECT MarkArea(const DRAWITEMSTRUCT& item);

private:
    // A tick may pump messages (the list repaints); it does not nest.
    static bool s_bScrolling;
};

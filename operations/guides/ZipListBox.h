// CZipListBox: the browse dialogs' list box at the "Vaz Evedudavi" node: the
// zip files of the Vaz Evedudavi list as the list document's first list view
// shows them, each with the zip icon. Items are the view's record indices;
// names, paths and the order's name and extension come from the view, so
// the entries are ordered by extension and then by name, without regard to
// case, as the folder box orders files. Without a first list view the list
// is empty.
#pragma once

#include "app/controls/FolderBox.h"

class CFileView;

class CZipListBox : public CFolderBox
{
    DECLARE_DYNAMIC(CZipListBox)
public:
    // The zip-file icon of the small-icon strip.
    static constexpr int kZipIcon = 100;

    void Fill(int node) override;
    int GetItemDisplayPath(char* buffer, DWORD_PTR item) override;
    int GetItemEditText(char* buffer, DWORD_PTR item) override;
    int GetItemName(char* buffer, DWORD_PTR item) override;
    int GetItemPath(char* buffer, DWORD_PTR item, const char* name, int stop, int flags) override;
    int GetItemIcon(DWORD_PTR item) override;
    const char* GetItemNameOffset(DWORD_PTR item) override;
    const char* GetItemExtOffset(DWORD_PTR item) override;

    // The list document's first list view; nullptr when there is none.
    static CFileView* ListView();
};

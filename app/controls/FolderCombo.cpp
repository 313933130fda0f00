/*
 * Builds and draws a drop-down list that shows where a folder lies in the catalogue. SetFolder
 * first collects the chain of folders up to the drive, which also sets m_nDriveRoot; AddItems then
 * walks the tree from the document's root and puts the chain in below that drive. Drawing starts
 * from the item value alone, which ItemText, ItemIcon and ItemLevel look up in the document.
 */
#include "app/controls/FolderCombo.h"

#include "app/controls/FolderItems.h"
#include "app/controls/SmallIcon.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/DriveList.h"

#include <cstring>
#include <new>

IMPLEMENT_DYNAMIC(CFolderCombo, CComboBox)

BOOL CFolderCombo::Attach(UINT id, CWnd* parent, int node, int mode, const char* path)
{
    m_pDoc = g_pComputerDoc;
    m_nMode = mode;
    m_strPath = path != nullptr ? path : "";
    m_nDriveRoot = -1;
    m_chain.clear();
    if (parent == nullptr)
        return TRUE;
    if (!SubclassDlgItem(id, parent))
        return FALSE;
    SetFolder(node, -1);
    return TRUE;
}

int CFolderCombo::AddItem(const char* name, DWORD_PTR data)
{
    // Items must stay in the order they are added, as the indentation makes sense only with
    // children right below their parents; a sorted combo would scatter them.
    const int index =
        (GetStyle() & CBS_HASSTRINGS) ? AddString(name) : static_cast<int>(SendMessage(CB_ADDSTRING, 0, 0));
    if (index >= 0)
        SetItemData(index, data);
    return index;
}

void CFolderCombo::SetFolder(int node, int file)
{
    ResetContent();
    m_nFolder = node;
    m_nFile = file;
    m_nDriveRoot = -1;
    if (m_pDoc == nullptr || m_pDoc->m_pFolders == nullptr)
        return;
    // CollectFolderChain writes through a raw pointer, so the chain needs its full size
    // beforehand. When memory runs out, the list stays empty.
    try {
        m_chain.assign(kMaxChain, -1);
    } catch (const std::bad_alloc&) {
        m_chain.clear();
        return;
    }
    const int count =
        node != -1 ? CollectFolderChain(m_pDoc->m_pFolders, node, m_chain.data(), kMaxChain, m_nDriveRoot) : 0;
    // Cut to the folders found, or AddItems would meet the -1 fillers.
    m_chain.resize(static_cast<size_t>(count));
    AddItems(m_pDoc->m_nRoot);
    m_chain.clear();
    m_chain.shrink_to_fit();
}

void CFolderCombo::AddItems(int first)
{
    const FolderNode* folders = m_pDoc->m_pFolders;
    for (int n = first; n != -1; n = folders[n].next) {
        const int index = AddItem(m_pDoc->FolderName(n), static_cast<DWORD_PTR>(n));
        // When a file is given, it takes the selection instead of its folder.
        if (n == m_nFolder && m_nFile == -1)
            SetCurSel(index);
        // Only roots are opened here; a drive's folders appear only through the chain.
        if (folders[n].flags & FN_ROOT)
            AddItems(folders[n].firstChild);
        // When the walk met no drive, m_nDriveRoot is -1 and matches no node, so neither the chain
        // nor the file is listed.
        if (n != m_nDriveRoot)
            continue;
        // The chain runs nearest first and is read backwards, so that parents come above their
        // children.
        for (auto it = m_chain.rbegin(); it != m_chain.rend(); ++it) {
            const int added = AddItem(m_pDoc->FolderName(*it), static_cast<DWORD_PTR>(*it));
            if (*it == m_nFolder && m_nFile == -1)
                SetCurSel(added);
        }
        if (m_nFile != -1)
            SetCurSel(AddItem(m_pDoc->FileName(m_nFile), FlaggedItem(m_nFile)));
    }
}

const char* CFolderCombo::ItemText(DWORD_PTR data) const
{
    return IsFlaggedItem(data) ? m_pDoc->FileName(ItemIndex(data)) : m_pDoc->FolderName(ItemIndex(data));
}

int CFolderCombo::ItemIcon(DWORD_PTR data) const
{
    if (IsFlaggedItem(data))
        return FolderComboIcon(nullptr, 0);
    const FolderNode& node = m_pDoc->m_pFolders[ItemIndex(data)];
    return FolderComboIcon(&node, (node.flags & FN_DRIVE) ? GetDriveIconOffset(node.drive) : 0);
}

int CFolderCombo::ItemLevel(DWORD_PTR data) const
{
    if (!IsFlaggedItem(data))
        return FolderComboLevel(m_pDoc->m_pFolders, ItemIndex(data));
    // In a folder directly on a drive, which has level 1, the file gets level 2.
    return m_nFolder != -1 ? FolderComboLevel(m_pDoc->m_pFolders, m_nFolder) + 1 : 0;
}

void CFolderCombo::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (item->itemID == static_cast<UINT>(-1) || m_pDoc == nullptr)
        return;
    const RECT& r = item->rcItem;
    // The edit part's rectangle starts inside the control's border.
    m_nIndent = r.left == 0 ? ItemLevel(item->itemData) * kFolderComboIndent : 0;
    RECT mark = r;
    // At level 2 the indent is 24, so the mark starts 53 pixels in, exactly where the text does
    // (24 + 6 + 23).
    mark.left += m_nIndent + kMarkLeft;
    HDC dc = item->hDC;
    if (item->itemAction & ODA_DRAWENTIRE) {
        HBRUSH window = ::GetSysColorBrush(COLOR_WINDOW);
        ::FillRect(dc, &r, window);
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
        const char* text = ItemText(item->itemData);
        const int iconLeft = r.left + m_nIndent + kIconLeft;
        DrawSmallIcon(dc, iconLeft, r.top + m_nIconTop, ItemIcon(item->itemData));
        ::TextOutA(dc, iconLeft + kTextGap, r.top, text, static_cast<int>(std::strlen(text)));
    }
    // ODA_SELECT toggles the mark whether the selection comes or goes, while a full draw starts
    // unmarked and needs it only for a selected item. The combined test inverts once even when
    // both actions arrive together.
    if ((item->itemAction & ODA_SELECT) || ((item->itemAction & ODA_DRAWENTIRE) && (item->itemState & ODS_SELECTED))) {
        const COLORREF text = ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
        const COLORREF back = ::SetBkColor(dc, ::GetSysColor(COLOR_HIGHLIGHT));
        ::InvertRect(dc, &mark);
        ::SetTextColor(dc, text);
        ::SetBkColor(dc, back);
    }
    if ((item->itemAction & ODA_FOCUS) || ((item->itemAction & ODA_DRAWENTIRE) && (item->itemState & ODS_FOCUS)))
        ::DrawFocusRect(dc, &mark);
}

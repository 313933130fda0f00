/*
 * Shows the records of a file view as items of a folder box. Fill walks the view and stores each
 * record index as item data through FileItemData; the getters turn that data back into an index
 * and ask the view again for names and paths. Since nothing but the index is kept, the items make
 * sense only as long as the view's records keep their positions.
 */
#include "operations/guides/ZipListBox.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ListDoc.h"
#include "framework/ClientDC.h"
#include "views/FileView.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CZipListBox, CFolderBox)

namespace
{
// A CString into a MAX_PATH buffer, cut to fit; its length + 1, 0 when empty.
int CopyPath(char* buffer, const CString& text)
{
    // The buffer must hold MAX_PATH bytes: up to 259 characters are copied and the last byte is
    // left for the ending zero.
    const size_t length = std::min(static_cast<size_t>(text.GetLength()), static_cast<size_t>(MAX_PATH - 1));
    std::memcpy(buffer, text.GetString(), length);
    buffer[length] = '\0';
    return length == 0 ? 0 : static_cast<int>(length) + 1;
}

int Record(DWORD_PTR item)
{
    return ItemIndex(item);
}
}

CFileView* CZipListBox::ListView()
{
    if (g_pListDoc == nullptr)
        return nullptr;
    // The cast also gives null when the first list view is not a CFileView, so callers have one
    // case to test.
    return dynamic_cast<CFileView*>(g_pListDoc->m_pFirstListView);
}

void CZipListBox::Fill(int node)
{
    ResetContent();
    m_nFolder = node;
    CFileView* view = ListView();
    if (view == nullptr)
        return;
    CClientDC dc(this);
    // The list box's own font is selected for measuring; with the device context's default font
    // the widths would not match the drawn text.
    auto font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    HGDIOBJ old = font != nullptr ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
    int widest = -1;
    char name[MAX_PATH];
    // StepItem is called with 1 to start and with 2 to go on, until it returns -1.
    for (int record = view->StepItem(1, -1, 0); record != -1; record = view->StepItem(2, -1, 0)) {
        AddItem(FileItemData(record), view->GetItemNamePtr(record));
        // GetItemName counts the ending zero, which must not be measured.
        const int length = GetItemName(name, FileItemData(record)) - 1;
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(name, length).cx));
    }
    if (old != nullptr)
        ::SelectObject(dc.GetSafeHdc(), old);
    // In an empty list widest is still -1 and the column width stays unchanged.
    if (widest >= 0)
        SetColumnWidth(widest + kTextLeft);
}

int CZipListBox::GetItemDisplayPath(char* buffer, DWORD_PTR item)
{
    CFileView* view = ListView();
    CString path;
    if (view != nullptr)
        view->GetItemShortPath(path, Record(item));
    return CopyPath(buffer, path);
}

int CZipListBox::GetItemEditText(char* buffer, DWORD_PTR item)
{
    return GetItemDisplayPath(buffer, item);
}

int CZipListBox::GetItemName(char* buffer, DWORD_PTR item)
{
    // Emptied first, so that without a view the result is an empty name and a length of 1.
    buffer[0] = '\0';
    if (CFileView* view = ListView())
        view->GetItemName(buffer, Record(item));
    return static_cast<int>(std::strlen(buffer)) + 1;
}

int CZipListBox::GetItemPath(char* buffer, DWORD_PTR item, const char*, int, int)
{
    CFileView* view = ListView();
    CString path;
    if (view != nullptr)
        view->GetItemPath(path, Record(item));
    // A path that is too long is refused, not cut as in GetItemDisplayPath, because a shortened
    // path would name something else. 259 characters still fit; 260 give 0 and an empty buffer.
    if (path.GetLength() >= MAX_PATH) {
        buffer[0] = '\0';
        return 0;
    }
    return CopyPath(buffer, path);
}

int CZipListBox::GetItemIcon(DWORD_PTR)
{
    return kZipIcon;
}

const char* CZipListBox::GetItemNameOffset(DWORD_PTR item)
{
    CFileView* view = ListView();
    // Without a view this is an empty string, not null, so the result can be compared as text.
    return view != nullptr ? view->GetItemNamePtr(Record(item)) : "";
}

const char* CZipListBox::GetItemExtOffset(DWORD_PTR item)
{
    CFileView* view = ListView();
    return view != nullptr ? view->GetItemExtensionPtr(Record(item)) : "";
}

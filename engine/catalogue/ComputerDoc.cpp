// Storage of the catalogue: the three blocks, their growth, the free lists,
// linking and removal.
//
// Growth: a record block grows when its free list is down to one entry (or
// was never set up), by 600 folder nodes or 1,000 file records; the last free
// entry is never handed out without growing first, so each growth after the
// first adds room for a full step but only step - 1 new indices. The name
// pool grows by 10,000 bytes. A refused growth beeps and the allocating call
// returns -1 with the document as it was.
#include "engine/catalogue/ComputerDoc.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/DosTime.h"
#include "engine/catalogue/FolderChangeHint.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/ItemRemoveHint.h"
#include "engine/catalogue/UpdateHint.h"
#include "win32/LockedBlock.h"

#include "framework/View.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kFolderStep = 600;
constexpr int kFileStep = 1000;
constexpr int kNameStep = 10000;

// A function-local static is constructed on first use, so the slot is ready even for a call made
// during static initialization.
CComputerDoc::ArchiveCloser& ArchiveCloserSlot()
{
    static CComputerDoc::ArchiveCloser closer;
    return closer;
}

// Just behind the name's last '.', or its length when it has none; at most
// 260 characters are looked at.
uint8_t FindExtensionOffset(const char* name)
{
    int offset = -1;
    int i = 0;
    for (; i < 260 && name[i] != 0; ++i)
        if (name[i] == '.')
            offset = i + 1;
    // "a.tar.gz" gives 6, where "gz" starts; "README" gives 6, its end, so its extension reads as
    // empty. The cap keeps the value within one byte.
    return static_cast<uint8_t>(std::min(offset < 0 ? i : offset, 255));
}
}

IMPLEMENT_DYNCREATE(CComputerDoc, CDocument)

CComputerDoc::CComputerDoc()
{
    // OnChangedViewList closes the document only when this is set, so the catalogue outlives its
    // last view.
    m_bAutoDelete = FALSE;
    ResetArrays();
}

CComputerDoc::~CComputerDoc()
{
    FreeLockedBlock(m_hNames);
    FreeLockedBlock(m_hFolders);
    FreeLockedBlock(m_hFiles);
}

void CComputerDoc::SendHint(LPARAM hint, CObject* hintObject)
{
    UpdateAllViews(nullptr, hint, hintObject);
}

// Views are told first, while the old blocks can still be read, and again once the new state is
// complete. With capacities of 0 and null pointers, the first name added has to grow its pool.
void CComputerDoc::ResetArrays()
{
    SendHint(HINT_EMPTYING);
    for (HGLOBAL* block : {&m_hNames, &m_hFolders, &m_hFiles}) {
        FreeLockedBlock(*block);
        *block = GlobalAlloc(GMEM_MOVEABLE, 1);
    }
    // Byte 0 of the pool is reserved for the empty name, so real names start at offset 1.
    m_nNamesUsed = 1;
    m_nNamesSize = 0;
    m_nReserved1 = m_nReserved2 = -1;
    m_nFolderNext = m_nFileNext = 1;
    m_nFolderCapacity = m_nFileCapacity = 0;
    m_nFolderFree = m_nFolderFreeTail = -1;
    m_nFileFree = m_nFileFreeTail = -1;
    m_pFiles = nullptr;
    m_pFolders = nullptr;
    m_pNames = nullptr;
    m_nRoot = -1;
    SendHint(HINT_BLOCKS_MOVED);
}

void CComputerDoc::SetFilterText(const CString& text)
{
    m_strFilter = text;
}

void CComputerDoc::ClearFilterText()
{
    m_strFilter.Empty();
}

const char* CComputerDoc::GetFilterText()
{
    return m_strFilter;
}

BOOL CComputerDoc::IsFilterTextEmpty()
{
    return m_strFilter.IsEmpty();
}

// The name is added first, so a refused pool leaves the node's fields untouched and the caller can
// give the node back.
bool CComputerDoc::FillFolderFromFind(int node)
{
    int offset = AddName(g_findData.cFileName);
    if (offset < 0)
        return false;
    FolderNode& n = m_pFolders[node];
    n.nameOffset = offset;
    SetDosStamp(n, g_findData.ftLastWriteTime);
    // Only the low 8 bits are kept: 0x2020 becomes 0x20.
    n.attributes = static_cast<uint8_t>(g_findData.dwFileAttributes);
    return true;
}

void CComputerDoc::OnRemoveFolder(int node)
{
    CItemRemoveHint hint(node, IK_FOLDER);
    SendHint(HINT_ITEM_REMOVING, &hint);
}

BOOL CComputerDoc::CanRemoveFolder(int node)
{
    return m_pFolders[node].firstChild == -1 && m_pFolders[node].firstFile == -1;
}

void CComputerDoc::SetTitle(const char*)
{
    // The catalogue has no title.
}

void CComputerDoc::OnChangedViewList()
{
    // Attached views are not frames: no frame counts to update.
    if (m_viewList.IsEmpty() && m_bAutoDelete)
        OnCloseDocument();
}

// Appends to the pool and returns the name's offset, or -1. name must not point into the pool,
// because growth may move the pool before the copy is made.
int CComputerDoc::AddName(const char* name)
{
    const int length = static_cast<int>(std::strlen(name));
    // In a new document "C:" needs 2 + 1 + 1 = 4 against a size of 0, so the pool grows to 10,000;
    // the name gets offset 1 and the next one offset 4.
    if (length + m_nNamesUsed + 1 >= m_nNamesSize) {
        int size = m_nNamesSize + kNameStep;
        while (length + m_nNamesUsed + 1 >= size)
            size += kNameStep;
        if (!ResizeLockedBlock(m_hNames, m_pNames, static_cast<size_t>(size)))
            return -1;
        if (m_nNamesSize == 0)
            m_pNames[0] = 0;  // offset 0 reads as an empty name
        m_nNamesSize = size;
        SendHint(HINT_BLOCKS_MOVED);
    }
    const int offset = m_nNamesUsed;
    std::memcpy(m_pNames + offset, name, static_cast<size_t>(length) + 1);
    m_nNamesUsed += length + 1;
    return offset;
}

// Overwrites in place when the new name is no longer than the one there; otherwise the name goes
// to the pool's end, so callers must store the returned offset. After "README" is replaced by
// "notes" the room counts as 5 characters, and "README" would then get a new offset.
int CComputerDoc::StoreNameAt(int offset, const char* name)
{
    if (offset > 0 && offset < m_nNamesUsed && std::strlen(name) <= std::strlen(m_pNames + offset)) {
        std::strcpy(m_pNames + offset, name);
        return offset;
    }
    return AddName(name);
}

// Makes a node from g_findData and links it behind last, which must be the parent's last child, or
// -1 if it has none, because the new node's next is set to -1. LastChild finds that node.
int CComputerDoc::NewFolderNode(int parent, int last)
{
    FreeList<FolderNode> free{m_hFolders, m_pFolders, m_nFolderNext, m_nFolderCapacity,
                              m_nFolderFree, m_nFolderFreeTail, kFolderStep};
    bool grew = false;
    const int node = free.Take(grew);
    // Sent as soon as the block has grown, even if the name then fails, because pointers into the
    // old block are already stale.
    if (grew)
        SendHint(HINT_BLOCKS_MOVED);
    if (node < 0)
        return -1;
    if (!FillFolderFromFind(node)) {
        // Without this a refused name would lose the index for good.
        free.Give(node);
        return -1;
    }
    FolderNode& n = m_pFolders[node];
    if (last != -1)
        m_pFolders[last].next = node;
    n.next = -1;
    n.prev = last;
    n.parent = parent;
    n.firstChild = -1;
    n.firstFile = -1;
    n.flags = 0;
    n.drive = 0;
    // Only the first child changes the parent's link and flag, so later siblings are added without
    // a hint.
    if (parent != -1 && m_pFolders[parent].firstChild == -1) {
        m_pFolders[parent].firstChild = node;
        m_pFolders[parent].flags |= FN_HAS_SUBFOLDERS;
        CFolderChangeHint hint(parent);
        SendHint(HINT_FOLDER_CHANGED, &hint);
    }
    // The first node made in an empty document becomes the root.
    if (m_nRoot == -1)
        m_nRoot = node;
    return node;
}

// Works as NewFolderNode does, with last as the folder's last file or -1. The name is added before
// any field is set, so on failure the record goes back to the free list unchanged.
int CComputerDoc::NewFileRecord(int folder, int last)
{
    FreeList<FileRecord> free{m_hFiles, m_pFiles, m_nFileNext, m_nFileCapacity,
                              m_nFileFree, m_nFileFreeTail, kFileStep};
    bool grew = false;
    const int record = free.Take(grew);
    if (grew)
        SendHint(HINT_BLOCKS_MOVED);
    if (record < 0)
        return -1;
    const int offset = AddName(g_findData.cFileName);
    if (offset < 0) {
        free.Give(record);
        return -1;
    }
    FileRecord& r = m_pFiles[record];
    r.nameOffset = offset;
    r.extOffset = FindExtensionOffset(g_findData.cFileName);
    r.kind = static_cast<uint8_t>(KindFromExtension(g_findData.cFileName + r.extOffset));
    std::memcpy(&r.findData, &g_findData, sizeof r.findData);
    r.attributes = static_cast<uint8_t>(g_findData.dwFileAttributes);
    r.size = g_findData.nFileSizeLow;
    SetDosStamp(r, g_findData.ftLastWriteTime);
    r.flags = 0;
    r.member = -1;
    if (last != -1)
        m_pFiles[last].next = record;
    r.next = -1;
    r.prev = last;
    r.folder = folder;
    if (m_pFolders[folder].firstFile == -1) {
        m_pFolders[folder].firstFile = record;
        CFolderChangeHint hint(folder);
        SendHint(HINT_FOLDER_CHANGED, &hint);
    }
    return record;
}

// Hands back the previous closer so that a caller can restore it later.
CComputerDoc::ArchiveCloser CComputerDoc::SetArchiveCloser(ArchiveCloser closer)
{
    ArchiveCloser previous = std::move(ArchiveCloserSlot());
    ArchiveCloserSlot() = std::move(closer);
    return previous;
}

// The archive closer and the views run first, while the record is still linked and its path can be
// built. r is fetched again after both, because code they call may have moved the block.
void CComputerDoc::RemoveFileRecord(int record)
{
    FileRecord* r = &m_pFiles[record];
    if (r->kind == IK_ZIP && ArchiveCloserSlot()) {
        char path[MAX_PATH];
        if (BuildFilePath(r->folder, path, record, -1, FALSE, FALSE) > 0)
            ArchiveCloserSlot()(path);
        r = &m_pFiles[record];
    }
    CItemRemoveHint removing(record, r->kind);
    SendHint(HINT_ITEM_REMOVING, &removing);
    r = &m_pFiles[record];

    const int folder = r->folder;
    if (r->prev != -1)
        m_pFiles[r->prev].next = r->next;
    if (r->next != -1)
        m_pFiles[r->next].prev = r->prev;
    // The folder hint is sent whenever the first file changes, even if others remain.
    if (m_pFolders[folder].firstFile == record) {
        m_pFolders[folder].firstFile = r->next;
        CFolderChangeHint hint(folder);
        SendHint(HINT_FOLDER_CHANGED, &hint);
    }

    FreeList<FileRecord> free{m_hFiles, m_pFiles, m_nFileNext, m_nFileCapacity,
                              m_nFileFree, m_nFileFreeTail, kFileStep};
    free.Give(record);
    r = &m_pFiles[record];
    // Cleared after the record is given back, leaving next and prev alone.
    r->folder = -1;
    r->nameOffset = -1;
    r->dosDate = r->dosTime = 0;
    r->size = 0;
    r->attributes = r->extOffset = r->kind = r->flags = 0;
}

// Removes an empty folder and returns 1, or returns 0 and changes nothing. A call made from within
// a running removal, such as by a view answering the hint, also returns 0.
int CComputerDoc::RemoveFolderNode(int node)
{
    if (m_bRemovingFolder)
        return 0;
    if (!CanRemoveFolder(node))
        return 0;
    m_bRemovingFolder = true;
    // Views hear of it while the node is still linked and named.
    OnRemoveFolder(node);
    UnlinkFolderNode(node);
    FreeList<FolderNode> free{m_hFolders, m_pFolders, m_nFolderNext, m_nFolderCapacity,
                              m_nFolderFree, m_nFolderFreeTail, kFolderStep};
    free.Give(node);
    FolderNode& n = m_pFolders[node];
    n.parent = n.firstChild = n.firstFile = n.nameOffset = -1;
    n.flags = 0;
    n.dosDate = n.dosTime = 0;
    n.attributes = 0;
    m_bRemovingFolder = false;
    return 1;
}

// Empties a folder but keeps the node itself. Removing the first file moves firstFile on, which
// ends the first loop; subfolders are emptied before RemoveFolderNode, which refuses one that has
// contents.
void CComputerDoc::RemoveFolderContents(int node)
{
    while (m_pFolders[node].firstFile != -1)
        RemoveFileRecord(m_pFolders[node].firstFile);
    for (int child = m_pFolders[node].firstChild; child != -1;) {
        // Read before the removal, which resets the child's links.
        const int next = m_pFolders[child].next;
        RemoveFolderContents(child);
        RemoveFolderNode(child);
        child = next;
    }
}

// Joins the neighbours and moves the parent's firstChild on if needed. The parent's flag is
// cleared and the hint sent only when its last child goes.
void CComputerDoc::UnlinkFolderNode(int node)
{
    FolderNode& n = m_pFolders[node];
    if (n.prev != -1)
        m_pFolders[n.prev].next = n.next;
    if (n.next != -1)
        m_pFolders[n.next].prev = n.prev;
    if (n.parent != -1 && m_pFolders[n.parent].firstChild == node) {
        FolderNode& parent = m_pFolders[n.parent];
        parent.firstChild = n.next;
        if (parent.firstChild == -1) {
            parent.flags &= ~FN_HAS_SUBFOLDERS;
            CFolderChangeHint hint(n.parent);
            SendHint(HINT_FOLDER_CHANGED, &hint);
        }
    }
    m_pFolders[node].next = m_pFolders[node].prev = -1;
}

// Besides finding the last child, or -1, this clears FN_SEEN on the children it passes, so a call
// also discards those marks. LastFile does the same for files.
int CComputerDoc::LastChild(int node)
{
    int last = -1;
    for (int child = m_pFolders[node].firstChild; child != -1; child = m_pFolders[child].next) {
        m_pFolders[child].flags &= ~FN_SEEN;
        last = child;
    }
    return last;
}

int CComputerDoc::LastFile(int node)
{
    int last = -1;
    for (int record = m_pFolders[node].firstFile; record != -1; record = m_pFiles[record].next) {
        m_pFiles[record].flags &= ~FN_SEEN;
        last = record;
    }
    return last;
}

// Covers node, the siblings after it and everything below them: the loop follows the siblings and
// the recursion the children. A node of -1 does nothing, and the result is -1 in every case.
int CComputerDoc::ClearMatchMarks(int node)
{
    for (int n = node; n != -1; n = m_pFolders[n].next) {
        for (int r = m_pFolders[n].firstFile; r != -1; r = m_pFiles[r].next)
            m_pFiles[r].flags &= ~FR_MATCHED;
        ClearMatchMarks(m_pFolders[n].firstChild);
    }
    return -1;
}

bool CComputerDoc::HasFiles(int node) const
{
    return m_pFolders[node].firstFile != -1;
}

int CComputerDoc::IsDriveNode(int node) const
{
    return node != -1 && (m_pFolders[node].flags & FN_DRIVE) ? 1 : 0;
}

// Climbs from the node to the nearest drive node, itself included: for a folder two levels below a
// drive, the third node looked at answers. Gives -1 for the root, the favorites or a node with no
// drive above it.
int CComputerDoc::GetNodeDrive(int node) const
{
    if (node == -1 || (m_pFolders[node].flags & (FN_ROOT | FN_FAVORITES)))
        return -1;
    for (int n = node; n != -1; n = m_pFolders[n].parent)
        if (m_pFolders[n].flags & FN_DRIVE)
            return m_pFolders[n].drive;
    return -1;
}

int CComputerDoc::GetFolderName(CString& name, int node) const
{
    name = FolderName(node);
    return name.GetLength();
}

int CComputerDoc::GetFileName(CString& name, int record) const
{
    name = FileName(record);
    return name.GetLength();
}

// The HasView tests here and in DetachView keep m_nAttachedViews in step with the view list when a
// call is repeated.
void CComputerDoc::AttachView(CView* view)
{
    if (HasView(view))
        return;
    AddForeignView(view);
    ++m_nAttachedViews;
}

void CComputerDoc::DetachView(CView* view)
{
    if (!HasView(view))
        return;
    // Lowered before the view is removed, so code run by the removal sees the new count.
    --m_nAttachedViews;
    RemoveView(view);
}

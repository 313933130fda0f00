// Filling the catalogue from the disks: the roots and drive nodes, listing a
// folder, rescanning it, listing on demand and creating folders.
//
// A listing never removes anything: it marks what it saw (FN_SEEN) and adds
// what is new, matching entries against the existing nodes and records by
// name so that nothing is re-allocated for entries that did not change. Only
// a rescan whose listing ran to its end removes what was not seen; a listing
// that stopped early (one already running, no memory, a path too long)
// removes nothing.
#include "engine/catalogue/ComputerDoc.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/DosTime.h"
#include "engine/catalogue/DriveList.h"
#include "engine/catalogue/FolderChangeHint.h"
#include "engine/catalogue/ItemAddHint.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/NameOrder.h"
#include "engine/catalogue/UpdateHint.h"
#include "engine/job/Operation.h"

#include "framework/WaitCursor.h"

#include <cstring>

namespace
{
// Clears a flag when the scope ends, however it ends.
class FlagScope
{
public:
    // The flag must not be held already: an inner scope on the same flag would clear it while the
    // outer one still relies on it. ScanFolder and RescanFolder therefore test their flag before
    // they construct this.
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// Owns a search handle so that every return from ScanFolder closes it. Copying is barred because
// two owners would close the same handle twice.
class FindHandle
{
public:
    explicit FindHandle(HANDLE handle) : m_handle(handle) {}
    ~FindHandle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            FindClose(m_handle);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// New nodes take their content from the shared g_findData, so a node that does not come from a
// disk search gets its name through here. Zeroing first keeps the attributes and times of an
// earlier entry from leaking into it.
void ClearFindData(const char* name)
{
    std::memset(&g_findData, 0, sizeof g_findData);
    lstrcpynA(g_findData.cFileName, name, sizeof g_findData.cFileName);
}

// The first entry from first to last (inclusive) not yet FN_SEEN whose name
// equals name. Entries usually come in the order of the last listing, so the
// search starts behind the previous match (cursor) and wraps round once.
template <typename Record>
int FindUnseen(const Record* records, const char* names, const char* name, int first, int last, int& cursor)
{
    const int start = cursor != -1 ? cursor : first;
    // With entries 4, 7, 9 and the cursor at 9, the first pass tests 9 and the second tests 4 and
    // 7, then ends on meeting 9 again. Without a cursor both passes start at first, so the second
    // ends at once.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = pass == 0 ? start : first; i != -1; i = records[i].next) {
            if (pass == 1 && i == start)
                return -1;
            if (!(records[i].flags & FN_SEEN) && NamesEqual(names + records[i].nameOffset, name)) {
                // After a match on the last old entry the cursor is reset, since its next link may
                // already lead to entries appended by the running listing.
                cursor = i == last ? -1 : records[i].next;
                return i;
            }
            if (i == last)
                break;
        }
    }
    return -1;
}

bool IsDirectory(const char* path)
{
    // INVALID_FILE_ATTRIBUTES has all bits set and would pass the directory test, so it is ruled
    // out first.
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
}

int CComputerDoc::KindFromExtension(const char* extension)
{
    return KindOfExtension(extension);
}

BOOL CComputerDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    return BuildRoots() ? TRUE : FALSE;
}

// Refreshes the drive list on every call but builds the tree once; when a root exists, the nodes
// are left as they are. Returns 0 if a node cannot be allocated.
int CComputerDoc::BuildRoots()
{
    RefreshDriveList(g_pDriveList);
    if (m_nRoot != -1)
        return 1;

    ClearFindData("My Computer");
    const int root = NewFolderNode(-1, -1);
    if (root < 0)
        return 0;
    // The root's children come from the drive list, not from a directory, so it counts as listed
    // from the start; ScanFolder refuses it anyway.
    m_pFolders[root].flags |= FN_ROOT | FN_LISTED | (g_pDriveList ? FN_HAS_SUBFOLDERS : 0);

    int last = -1;
    for (const DriveEntry* drive = g_pDriveList; drive; drive = drive->next) {
        char name[] = "? drive";
        name[0] = static_cast<char>('A' + drive->drive);
        ClearFindData(name);
        g_findData.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
        const int node = NewFolderNode(root, last);
        if (node < 0)
            return 0;
        // The number and FN_DRIVE must be set before the scan: path building stops at a drive node
        // and makes the letter from this number. Drive 2 is named "C drive" but yields paths that
        // begin with "C:\".
        m_pFolders[node].drive = static_cast<uint8_t>(drive->drive);
        m_pFolders[node].flags |= FN_DRIVE;
        // Fixed disks and RAM disks are listed at once. Removable, network and CD drives get
        // FN_MANUAL instead, which keeps PumpAndListFolder from reading them unasked. A failed
        // scan is not an error here; the drive node stays.
        if (drive->type == DRIVE_FIXED || drive->type > DRIVE_CDROM)
            ScanFolder(node, "*.*", FN_LISTED);
        else
            m_pFolders[node].flags |= FN_MANUAL;
        last = node;
    }
    return AddFavoritesNode(last) < 0 ? 0 : 1;
}

int CComputerDoc::AddFavoritesNode(int last)
{
    ClearFindData("Vaz Evedudavi");
    const int node = NewFolderNode(m_nRoot, last);
    if (node < 0)
        return -1;
    // FN_LISTED keeps lookups from asking for a disk listing of this node, which has no directory
    // behind it.
    m_pFolders[node].flags |= FN_FAVORITES | FN_LISTED;
    CItemAddHint hint(m_nRoot, node, IK_FOLDER);
    SendHint(HINT_ITEM_ADDED, &hint);
    return node;
}

int CComputerDoc::FindUnseenChild(const char* name, int first, int last, int& cursor) const
{
    return FindUnseen(m_pFolders, m_pNames, name, first, last, cursor);
}

int CComputerDoc::FindUnseenFile(const char* name, int first, int last, int& cursor) const
{
    return FindUnseen(m_pFiles, m_pNames, name, first, last, cursor);
}

// Returns -1 when refused, failed or stopped early, -2 when it ran to the end without adding a
// folder, and otherwise the index of the last folder added. New files do not affect the result.
// Callers must therefore compare with -1 rather than test for a negative value when they only want
// to know whether the listing finished.
int CComputerDoc::ScanFolder(int folder, const char* pattern, UINT listedMask)
{
    if (folder == -1 || g_bListing)
        return -1;
    // Stays set while hints are sent from the loop, so a view that asks for a listing in response
    // gets -1 instead of overwriting g_findData in the middle of this one.
    FlagScope listing(g_bListing);
    // Becomes true only if the search itself cannot be opened. RescanFolder uses it to tell a
    // folder that cannot be read from a listing that merely stopped.
    g_bListFailed = false;
    if (m_pFolders[folder].flags & (FN_ROOT | FN_FAVORITES | FN_DESKTOP))
        return -1;

    char path[MAX_PATH];
    if (BuildNodePath(folder, path, pattern, -1, FALSE, FALSE) == 0)
        return -1;

    // The old range is fixed before anything is added. Matching is confined to it, while lastChild
    // and lastFile move on as entries are appended behind it. These are indexes, so they survive a
    // block being moved by growth.
    const int firstOldChild = m_pFolders[folder].firstChild;
    const int firstOldFile = m_pFolders[folder].firstFile;
    const int lastOldChild = firstOldChild != -1 ? LastChild(folder) : -1;
    const int lastOldFile = firstOldFile != -1 ? LastFile(folder) : -1;
    int lastChild = lastOldChild;
    int lastFile = lastOldFile;
    int childCursor = -1;
    int fileCursor = -1;
    const bool drive = (m_pFolders[folder].flags & FN_DRIVE) != 0;

    FindHandle find(FindFirstFileA(path, &g_findData));
    if (find.Get() == INVALID_HANDLE_VALUE) {
        // Read at once, before the calls below can replace the thread's last error.
        const DWORD error = GetLastError();
        // Nothing matched the pattern in a folder that exists: an empty listing.
        char self[MAX_PATH];
        bool empty = error == ERROR_FILE_NOT_FOUND && BuildNodePath(folder, self, nullptr, -1, FALSE, FALSE) > 0 &&
                     IsDirectory(self);
        if (!empty) {
            if (drive) {
                // Both states are cleared first so that a drive shows only the reason of its
                // latest failure.
                m_pFolders[folder].flags &= ~(FN_NOT_READY | FN_UNRECOGNIZED);
                if (error == ERROR_NOT_READY)
                    m_pFolders[folder].flags |= FN_NOT_READY;
                else if (error == ERROR_UNRECOGNIZED_VOLUME)
                    m_pFolders[folder].flags |= FN_UNRECOGNIZED;
            }
            g_bListFailed = true;
            return -1;
        }
    }

    // A mask of 0 leaves the folder unmarked; callers pass it when they read a single name, which
    // says nothing about the other entries.
    m_pFolders[folder].flags |= static_cast<uint16_t>(listedMask);
    if (drive)
        m_pFolders[folder].flags &= ~(FN_NOT_READY | FN_UNRECOGNIZED);

    int result = -2;
    for (bool more = find.Get() != INVALID_HANDLE_VALUE; more; more = FindNextFileA(find.Get(), &g_findData)) {
        const char* name = g_findData.cFileName;
        if (name[0] == '.')
            continue;
        if (g_findData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            m_pFolders[folder].flags |= FN_HAS_SUBFOLDERS;
            int node = lastOldChild != -1 ? FindUnseenChild(name, firstOldChild, lastOldChild, childCursor) : -1;
            if (node != -1) {
                // This reference is good only because nothing is allocated before the continue;
                // adding a node or name could move the block under it.
                FolderNode& n = m_pFolders[node];
                n.flags |= FN_SEEN;
                SetDosStamp(n, g_findData.ftLastWriteTime);
                n.attributes = static_cast<uint8_t>(g_findData.dwFileAttributes);
                continue;
            }
            node = NewFolderNode(folder, lastChild);
            if (node < 0)
                return -1;
            m_pFolders[node].flags |= FN_SEEN;
            // Linking behind lastChild keeps new folders in the order the disk returned them, and
            // result remembers the newest for the caller.
            lastChild = result = node;
            CItemAddHint hint(folder, node, IK_FOLDER);
            SendHint(HINT_ITEM_ADDED, &hint);
        } else {
            int record = lastOldFile != -1 ? FindUnseenFile(name, firstOldFile, lastOldFile, fileCursor) : -1;
            if (record != -1) {
                FileRecord& r = m_pFiles[record];
                r.flags |= FN_SEEN;
                std::memcpy(&r.findData, &g_findData, sizeof r.findData);
                SetDosStamp(r, g_findData.ftLastWriteTime);
                r.attributes = static_cast<uint8_t>(g_findData.dwFileAttributes);
                r.size = g_findData.nFileSizeLow;
                continue;
            }
            record = NewFileRecord(folder, lastFile);
            if (record < 0)
                return -1;
            m_pFiles[record].flags |= FN_SEEN;
            lastFile = record;
            CItemAddHint hint(folder, record, m_pFiles[record].kind);
            SendHint(HINT_ITEM_ADDED, &hint);
        }
    }
    // Sent after an empty listing too, but not after one that returned early.
    CFolderChangeHint changed(folder);
    SendHint(HINT_FOLDER_CHANGED, &changed);
    return result;
}

// Relies on the FN_SEEN marks of a listing that has just run to its end. The next link is read
// before each removal, because the removed entry's link can no longer be followed. A folder is
// emptied before its own node goes.
void CComputerDoc::RemoveUnseen(int folder)
{
    for (int r = m_pFolders[folder].firstFile; r != -1;) {
        const int next = m_pFiles[r].next;
        if (!(m_pFiles[r].flags & FN_SEEN))
            RemoveFileRecord(r);
        r = next;
    }
    for (int child = m_pFolders[folder].firstChild; child != -1;) {
        const int next = m_pFolders[child].next;
        if (!(m_pFolders[child].flags & FN_SEEN)) {
            RemoveFolderContents(child);
            RemoveFolderNode(child);
        }
        child = next;
    }
}

// When a folder can no longer be read, it is removed and the rescan climbs to its parent. If
// C:\a\b and C:\a are both gone, the loop drops b, then a, and finishes by rescanning the drive
// node.
void CComputerDoc::RescanFolder(int folder)
{
    if (g_bRescanning || folder == -1 || (m_pFolders[folder].flags & (FN_ROOT | FN_FAVORITES)))
        return;
    CWaitCursor wait;
    FlagScope rescanning(g_bRescanning);
    for (;;) {
        // The result -2 also means a complete listing, just one without new folders, so only -1
        // blocks the removal.
        if (ScanFolder(folder, "*.*", FN_LISTED) != -1) {
            RemoveUnseen(folder);
            return;
        }
        if (!g_bListFailed)
            return;  // stopped early: what was not seen may still be there
        RemoveFolderContents(folder);
        const FolderNode& gone = m_pFolders[folder];
        // Copied before RemoveFolderNode, after which the node's entry must not be read.
        const int parent = gone.parent;
        // Drives and direct children of the root, favourites or desktop nodes are emptied but keep
        // their node, as their parents cannot be listed from disk to bring them back.
        if ((gone.flags & FN_DRIVE) || parent == -1 ||
            (m_pFolders[parent].flags & (FN_ROOT | FN_FAVORITES | FN_DESKTOP)))
            return;
        RemoveFolderNode(folder);
        folder = parent;
    }
}

// Handles waiting messages before listing one folder, so the window stays responsive during a long
// walk. Returns 1 when the caller should stop and 0 otherwise, even if the listing failed.
int CComputerDoc::PumpAndListFolder(int folder)
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PeekMessageA has taken WM_QUIT off the queue, so it is posted again for the outer
            // message loop to see.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return 1;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // Tested after the messages, since one of them may have requested the stop.
    if (g_nOperation == operationStop)
        return 1;
    if (!(m_pFolders[folder].flags & (FN_LISTED | FN_MANUAL)))
        ScanFolder(folder, "*.*", FN_LISTED);
    return 0;
}

int CComputerDoc::IsFolderListed(int folder, UINT mask) const
{
    // The mask names the flags to ignore: with 0 either flag counts, with FN_MANUAL only a real
    // listing does.
    return (m_pFolders[folder].flags & ((FN_LISTED | FN_MANUAL) & ~mask)) != 0;
}

// Returns 0 when created, 1 when refused or when creation fails, 2 when a file or folder of that
// name is already on disk, and 3 when the directory was made but no node for it could be found.
// Only on 0 does folder change, to the new node.
int CComputerDoc::CreateSubfolder(const CString& name, int& folder)
{
    // The roots are no folders on disk: their paths would be relative ones.
    if (folder == -1 || (m_pFolders[folder].flags & (FN_ROOT | FN_FAVORITES | FN_DESKTOP)))
        return 1;
    char path[MAX_PATH];
    if (BuildNodePath(folder, path, name, -1, FALSE, FALSE) == 0)
        return 1;
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
        return 2;
    if (!CreateDirectoryA(path, nullptr))
        return 1;
    // Only the new name is read, so the parent does not count as listed by it.
    int node = ScanFolder(folder, name, 0);
    // A negative result can also mean the catalogue already held a node of this name, which was
    // matched rather than added, so the children are searched before giving up.
    if (node < 0)
        node = FindSiblingByName(name, m_pFolders[folder].firstChild);
    if (node < 0)
        return 3;
    folder = node;
    SendHint(HINT_FOLDER_CREATED);
    return 0;
}

// The list document: marks on mirror nodes of catalogue folders, and the
// list file.
//
// Loading reads the tree through ReadListFileTree: where it stops, what was
// marked so far stays.
#include "engine/catalogue/ListDoc.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ListFileReader.h"
#include "engine/catalogue/ListMarkHint.h"
#include "engine/catalogue/StringHelpers.h"
#include "engine/catalogue/UpdateHint.h"

#include "framework/Archive.h"
#include "framework/ArchiveException.h"
#include "framework/File.h"
#include "framework/FileException.h"
#include "framework/View.h"

#include "zipformat/ByteOrder.h"

#include <cstring>

namespace {

// Not a file path: OnOpenDocument takes it as a request to read from s_pRestoreArchive, and only
// while that pointer is set.
const char kDeserialize[] = "*DE-SERIALIZE*";

void WriteWord(CFile& file, WORD value)
{
    BYTE bytes[2];
    PutU16(bytes, value);
    file.Write(bytes, 2);
}

} // namespace

IMPLEMENT_DYNCREATE(CListDoc, CComputerDoc)

CArchive* CListDoc::s_pRestoreArchive = nullptr;

CListDoc::CListDoc() = default;

// The global pointer is cleared only when it names this object, so destroying another list
// document leaves the global list in place.
CListDoc::~CListDoc()
{
    if (g_pListDoc == this)
        g_pListDoc = nullptr;
}

CString CListDoc::ListFilePath()
{
    char folder[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, folder, sizeof folder);
    // The call returns 0 on failure and the full buffer size when the path was cut off. Either way
    // the folder becomes empty and the result is a bare file name without a folder.
    if (length == 0 || length >= sizeof folder)
        folder[0] = 0;
    StripToFolder(folder);
    char user[256];
    DWORD userLength = sizeof user;
    std::string name = GetUserNameA(user, &userLength) ? std::string(user) : std::string("default");
    std::string path = folder;
    // StripToFolder leaves "C:\" for a program in a drive root but "C:\APP" for one in a folder,
    // so the separator is added only where it is missing.
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return CString(path + name + "_qmx.lst");
}

void CListDoc::SetTitle(const char* title)
{
    m_strTitle = title != nullptr ? title : "";
    SendHint(HINT_LIST_TITLE);
}

// Does nothing on purpose of the list's fixed location: the path comes from ListFilePath, so one
// handed in here changes nothing.
void CListDoc::SetPathName(const char*, BOOL)
{
}

// Goes straight to CDocument's version, past CComputerDoc, then starts with the current find mask
// as filter.
BOOL CListDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_strFilter = g_strFindMask;
    SetTitle("Finder");
    return TRUE;
}

// Two routes: the marker text reads from the restore archive, and any other path leads to the
// user's list file, whatever the path says. s_pRestoreArchive is tested first because the marker
// means nothing without an archive.
BOOL CListDoc::OnOpenDocument(const char* path)
{
    if (s_pRestoreArchive != nullptr && std::strcmp(path, kDeserialize) == 0) {
        Serialize(*s_pRestoreArchive);
        SetFilterText(m_strFilter);
        return TRUE;
    }
    CString listPath = ListFilePath();
    lstrcpynA(m_szPath, listPath, sizeof m_szPath);
    // Set before the probe because OnNewDocument copies this mask into m_strFilter when the list
    // file cannot be opened.
    g_strFindMask = "*.ZIP";
    CFile probe;
    if (!probe.Open(m_szPath, CFile::modeRead | CFile::shareDenyNone))
        return OnNewDocument();
    probe.Close();
    SetFilterText(g_strFindMask);
    return CDocument::OnOpenDocument(m_szPath);
}

void CListDoc::OnChangedViewList()
{
    // The pointer is checked before the base call, since in MFC the base version can delete a
    // document whose last view has gone.
    if (m_pFirstListView != nullptr && !HasView(m_pFirstListView))
        m_pFirstListView = nullptr;
    CComputerDoc::OnChangedViewList();
}

// The text is stored before either hint goes out, so a view that reads it back during the update
// gets the new one. "*.ZIP" gives the title "Finder - [ *.ZIP ]".
void CListDoc::SetFilterText(const CString& text)
{
    m_strFilter = text;
    CString title = "Finder - [ ";
    title += text;
    title += " ]";
    SetTitle(title);
    SendHint(HINT_CRITERIA_CHANGED);
}

void CListDoc::ClearFilterText()
{
    m_strFilter.Empty();
    SetTitle("Finder");
    ResetArrays();
}

bool CListDoc::FillFolderFromFind(int node)
{
    // List nodes carry no name of their own: the mirrored folder has it.
    FolderNode& n = m_pFolders[node];
    // firstFile is left alone here; AddFolderChain sets it once the node exists.
    n.nameOffset = 0;
    n.dosDate = n.dosTime = 0;
    n.attributes = 0;
    return true;
}

void CListDoc::OnRemoveFolder(int)
{
}

// Only a leaf may go: removing a node with children would cut marked folders below it off from
// their path.
BOOL CListDoc::CanRemoveFolder(int node)
{
    return m_pFolders[node].firstChild == -1;
}

BOOL CListDoc::FolderHasMatchingFile(int folder)
{
    CComputerDoc* catalogue = GetCatalogue();
    return catalogue != nullptr && catalogue->FindFileByMask(m_strFilter, folder, -1) != -1;
}

// A node of -1 stands for the top level, whose siblings start at m_nRoot. The match is on the
// catalogue index held in firstFile, not on a name.
int CListDoc::FindMirrorChild(int node, int folder) const
{
    int first = node == -1 ? m_nRoot : m_pFolders[node].firstChild;
    for (int child = first; child != -1; child = m_pFolders[child].next)
        if (m_pFolders[child].firstFile == folder)
            return child;
    return -1;
}

// Finds or creates the mirrors of a folder and its ancestors, topmost first; returns 0 on success
// and 1 on failure. For folder 7 inside 3 inside 0 it handles 0, 3, then 7, and node carries each
// mirror down as the parent of the next. Ancestors made before a failure stay.
int CListDoc::AddFolderChain(int folder, int& node)
{
    CComputerDoc* catalogue = GetCatalogue();
    if (catalogue == nullptr || folder == -1)
        return 1;
    int parent = catalogue->m_pFolders[folder].parent;
    if (parent != -1) {
        if (AddFolderChain(parent, node))
            return 1;
    } else {
        node = -1;
    }
    int child = FindMirrorChild(node, folder);
    if (child == -1) {
        int last = -1;
        if (node == -1) {
            // The top level has no parent node to give to LastChild, so its last sibling is found
            // by walking.
            for (int n = m_nRoot; n != -1; n = m_pFolders[n].next)
                last = n;
        } else {
            last = LastChild(node);
        }
        child = NewFolderNode(node, last);
        if (child < 0)
            return 1;
        // This link is what FindMirrorChild looks for; without it the next call would add a second
        // mirror of the same folder.
        m_pFolders[child].firstFile = folder;
    }
    node = child;
    return 0;
}

// The lookup twin of AddFolderChain: it adds no nodes. When an ancestor has no mirror, node is
// left as it was, so callers start it at -1.
BOOL CListDoc::FindMirrorNode(int folder, int& node)
{
    CComputerDoc* catalogue = GetCatalogue();
    if (catalogue == nullptr || folder == -1)
        return FALSE;
    int parent = catalogue->m_pFolders[folder].parent;
    int above = -1;
    if (parent != -1 && !FindMirrorNode(parent, above))
        return FALSE;
    node = FindMirrorChild(above, folder);
    return node != -1;
}

// Returns 1 only when the mark is new. A missing catalogue, a favorites folder, a failed chain or
// a mark already present gives 0 and sends no hint.
int CListDoc::MarkFolder(int folder, int mask)
{
    CComputerDoc* catalogue = GetCatalogue();
    if (catalogue == nullptr || folder == -1 || (catalogue->m_pFolders[folder].flags & FN_FAVORITES))
        return 0;
    int node = -1;
    if (AddFolderChain(folder, node))
        return 0;
    if (m_pFolders[node].flags & mask)
        return 0;
    m_pFolders[node].flags |= static_cast<uint16_t>(mask);
    CListMarkHint hint(folder, mask);
    SendHint(HINT_LIST_MARKED, &hint);
    return 1;
}

// Clears the flag but keeps the mirror node; UpdateSeenMarks then keeps it out of the saved file
// unless something marked lies below. The result is 0 in every case.
int CListDoc::UnmarkFolder(int folder, int mask)
{
    int node = -1;
    if (FindMirrorNode(folder, node) && (m_pFolders[node].flags & mask)) {
        m_pFolders[node].flags &= static_cast<uint16_t>(~mask);
        CListMarkHint hint(folder, mask);
        SendHint(HINT_LIST_UNMARKED, &hint);
    }
    return 0;
}

int CListDoc::IsMarkedFolder(int folder)
{
    int node = -1;
    return FindMirrorNode(folder, node) && (m_pFolders[node].flags & LN_MARKED) ? 1 : 0;
}

int CListDoc::HasSecondMark(int folder)
{
    int node = -1;
    return FindMirrorNode(folder, node) && (m_pFolders[node].flags & LN_HOT) ? 1 : 0;
}

// The callback gets the catalogue index, not the mirror node. Links are read after it returns, so
// it must not remove or relink nodes of this tree.
void CListDoc::EnumMarkedFolders(const std::function<void(int folder)>& addFolder, int node)
{
    for (int n = node; n != -1; n = m_pFolders[n].next) {
        if (m_pFolders[n].flags & (LN_MARKED | LN_HOT))
            addFolder(m_pFolders[n].firstFile);
        EnumMarkedFolders(addFolder, m_pFolders[n].firstChild);
    }
}

WORD CListDoc::UpdateSeenMarks(int node)
{
    WORD result = 0;
    for (int n = node; n != -1; n = m_pFolders[n].next) {
        // Cleared before it is worked out again, or a folder unmarked since the last save would
        // still be written.
        m_pFolders[n].flags &= static_cast<uint16_t>(~FN_SEEN);
        // Children come first because a parent depends on them: with only B marked in A\B, B
        // returns FN_SEEN, A receives it too, and A's result passes it further up.
        WORD below = UpdateSeenMarks(m_pFolders[n].firstChild);
        if ((m_pFolders[n].flags & (LN_MARKED | LN_HOT)) || below)
            m_pFolders[n].flags |= FN_SEEN;
        result |= m_pFolders[n].flags & FN_SEEN;
    }
    return result;
}

void CListDoc::WriteNodeList(CFile& file, int node)
{
    CComputerDoc* catalogue = GetCatalogue();
    for (int n = node; n != -1 && catalogue != nullptr; n = m_pFolders[n].next) {
        // Skipping the node skips its whole subtree, which holds no mark when UpdateSeenMarks has
        // just run.
        if (!(m_pFolders[n].flags & FN_SEEN))
            continue;
        int folder = m_pFolders[n].firstFile;
        std::string name;
        // A drive is written from its number, so drive 2 becomes "C:".
        if (catalogue->m_pFolders[folder].flags & FN_DRIVE)
            name = std::string(1, static_cast<char>('A' + catalogue->m_pFolders[folder].drive)) + ":";
        else
            name = catalogue->FolderName(folder);
        // The size includes the NUL, so "DOCS" writes 5 and even an empty name writes 1; 0 stays
        // free to end a list.
        WriteWord(file, static_cast<WORD>(name.size() + 1));
        WriteWord(file, m_pFolders[n].flags);
        file.Write(name.c_str(), static_cast<UINT>(name.size() + 1));
        WriteNodeList(file, m_pFolders[n].firstChild);
    }
    WriteWord(file, 0);
}

// Unmarked entries are passed over, since MarkFolder rebuilds the ancestors a marked one needs. A
// path the catalogue no longer finds is dropped.
void CListDoc::MarkListedFolder(const char* path, uint16_t flags)
{
    CComputerDoc* catalogue = GetCatalogue();
    int folder = -1;
    if ((flags & LN_MARKED) && catalogue != nullptr &&
        catalogue->FindPathNode(path, folder, "*.*", FALSE, nullptr) == 0)
        MarkFolder(folder, LN_MARKED);
}

void CListDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        ar << m_strFilter;
        // The tree is written directly to the file, so the version and filter still buffered in
        // the archive must get there first.
        ar.Flush();
        if (m_nRoot != -1)
            UpdateSeenMarks(m_nRoot);
        try {
            WriteNodeList(*ar.GetFile(), m_nRoot);
        } catch (const CFileException&) {
        }
        return;
    }
    // A file that ends before its tree is an empty list, as one that ends
    // inside it keeps what was read: no error, and the filter text stays.
    WORD version = 0;
    // Read into a local so that a failure halfway leaves m_strFilter unchanged.
    CString filter;
    try {
        ar >> version;
        if (version > kVersion)
            return;
        ar >> filter;
    } catch (const CArchiveException& e) {
        if (e.m_cause != CArchiveException::endOfFile)
            throw;
        return;
    } catch (const CFileException&) {
        return;
    }
    m_strFilter = filter;
    // When loading, an MFC archive's Flush moves the file position back over bytes buffered but
    // not yet used, so the direct reads below start right after the filter text.
    ar.Flush();
    CFile& file = *ar.GetFile();
    try {
        ReadListFileTree([&](void* buffer, size_t count) { return size_t(file.Read(buffer, static_cast<UINT>(count))); },
                         [&](const char* path, uint16_t flags) { MarkListedFolder(path, flags); });
    } catch (const CFileException&) {
    }
}

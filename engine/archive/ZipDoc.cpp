// The archive document's tables and small operations.
//
// Growth: the member table by 1,000 records, the source records by 20, the
// pool by 10,000 bytes, each through a movable block kept locked (the
// catalogue's rule: the last free entry is never handed out without growing
// first). A refused growth beeps and the adding call returns -1 (or pool
// offset 0, the empty name); the document stays as it was.
#include "engine/archive/ZipDoc.h"

#include "engine/archive/ArchiveMessages.h"
#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/MemberName.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/NameOrder.h"
#include "engine/catalogue/StringHelpers.h"
#include "engine/catalogue/UpdateHint.h"
#include "engine/job/ZipObject.h"
#include "win32/LockedBlock.h"

#include "framework/DocTemplate.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kMemberStep = 1000;
constexpr int kSourceStep = 20;
constexpr int kNameStep = 10000;

CDocTemplate* g_pArchiveTemplate = nullptr;

} // namespace

IMPLEMENT_DYNCREATE(CZipDoc, CDocument)

CZipDoc::CZipDoc()
{
    ResetArchive();
}

CZipDoc::~CZipDoc()
{
    FreeTables();
}

void CZipDoc::SendHint(LPARAM hint)
{
    UpdateAllViews(nullptr, hint, nullptr);
}

// The member list is walked before its block is freed, because each member owns its temporary
// copies: both the file on disk and the new[] string that names it. The list heads and counts keep
// their old values here, so a caller that goes on using the document must reset them, as
// ResetArchive does.
void CZipDoc::FreeTables()
{
    if (m_pMembers != nullptr) {
        for (int m = m_nFirstMember; m != -1; m = m_pMembers[m].next)
            for (char* copy : {m_pMembers[m].tempCopy, m_pMembers[m].tempCopy2})
                if (copy != nullptr) {
                    DeleteFileA(copy);
                    delete[] copy;
                }
    }
    FreeLockedBlock(m_hSources);
    FreeLockedBlock(m_hMembers);
    FreeLockedBlock(m_hNames);
    m_pMembers = nullptr;
    m_pSources = nullptr;
    m_pNames = nullptr;
}

void CZipDoc::ResetArchive()
{
    // Sent while the old tables still exist; the second hint, at the end, follows only when every
    // list is empty and the new name pool is in place.
    SendHint(HINT_ARCHIVE_RESET);
    FreeTables();
    m_nSourceNext = m_nMemberNext = 1;
    m_nSourceCapacity = m_nMemberCapacity = 0;
    m_nSourceFree = m_nSourceFreeTail = m_nMemberFree = m_nMemberFreeTail = -1;
    m_nNamesUsed = m_nNamesSize = 0;
    // Offset 0 is the empty name.
    if (ResizeLockedBlock(m_hNames, m_pNames, kNameStep)) {
        m_nNamesSize = kNameStep;
        m_pNames[0] = 0;
        m_nNamesUsed = 1;
    }
    m_nFirstSource = m_nLastSource = m_nFirstMember = m_nLastMember = -1;
    m_bEndRecordFound = m_bTrailerFound = m_bOpenCheckResult = FALSE;
    m_bSearched = false;
    m_nEndRecordOffset = -1;
    m_endRecord = EndRecord{};
    m_nDirectoryDisk = 0;
    m_userComment.clear();
    m_nUserCommentLength = m_nKeenpackLength = 0;
    m_bKeenpackValid = FALSE;
    m_bSourceRecordsValid = TRUE;
    m_nFoldersRead = 0;
    m_trailer = KeenpackTrailer{};
    m_nArchiveBias = 0;
    m_bNewArchive = TRUE;
    m_nCurrentMember = -1;
    m_nMembersWritten = 0;
    m_sourceTree.ResetArrays();
    SendHint(HINT_BLOCKS_MOVED);
}

void CZipDoc::DeleteContents()
{
    ResetArchive();
}

BOOL CZipDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    // An empty path together with m_bEmptyDocument marks a document without an archive;
    // FindOpenDocument passes over it because of the flag.
    m_szPath[0] = 0;
    SetTitle("Vexlo Explorer");
    m_bEmptyDocument = TRUE;
    return TRUE;
}

void CZipDoc::SetTitle(const char* title)
{
    CDocument::SetTitle(title);
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        CView* view = GetNextView(pos);
        if (view->m_hWnd == nullptr)
            continue;
        CWnd* owner = view->GetOwner();
        // The caption goes to the view's owner, or to the parent window when it has no owner.
        // SendMessageA returns only after the handler has run, so the pointer into m_strTitle need
        // only last for the call.
        HWND target = owner != nullptr ? owner->m_hWnd : ::GetParent(view->m_hWnd);
        if (target != nullptr)
            ::SendMessageA(target, WM_CAPTIONTEXT, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(m_strTitle)));
    }
}

// Copies length bytes and adds a NUL, so the text may hold NULs and needs no terminator of its
// own. It must not lie in the pool itself, since growing can move the block before the copy.
// Offset 0 stands for both an empty text and a refusal; a caller that has to tell them apart
// checks the length, as AddMember does.
uint32_t CZipDoc::AddName(const char* text, size_t length)
{
    if (length == 0)
        return 0;
    uint64_t needed = static_cast<uint64_t>(m_nNamesUsed) + length + 1;
    // The pool's size and fill are kept as int, so the sum is formed in 64 bits and refused before
    // it could overflow them.
    if (needed > 0x7FFFFFFF) {
        MessageBeep(MB_ICONASTERISK);
        return 0;
    }
    if (needed > static_cast<uint64_t>(m_nNamesSize)) {
        uint64_t size = m_nNamesSize;
        while (size < needed)
            size += kNameStep;
        if (!ResizeLockedBlock(m_hNames, m_pNames, static_cast<size_t>(size)))
            return 0;
        m_nNamesSize = static_cast<int>(size);
        SendHint(HINT_BLOCKS_MOVED);
    }
    uint32_t offset = static_cast<uint32_t>(m_nNamesUsed);
    std::memcpy(m_pNames + offset, text, length);
    m_pNames[offset + length] = 0;
    m_nNamesUsed += static_cast<int>(length + 1);
    return offset;
}

// Makes room ahead of a bulk load so that the adding calls need not grow the blocks again and
// again. A false result can come after the pool has already grown; its size and pointer are then
// up to date and the larger pool simply stays.
bool CZipDoc::ReserveTables(uint64_t members, uint64_t nameBytes)
{
    uint64_t room = static_cast<uint64_t>(m_nNamesSize - m_nNamesUsed);
    if (nameBytes > room) {
        // Only the shortfall is rounded up to whole steps: with 4,000 bytes free and 15,000
        // wanted, 11,000 are missing and the pool grows by 20,000.
        uint64_t size = static_cast<uint64_t>(m_nNamesSize) + (nameBytes - room + kNameStep - 1) / kNameStep * kNameStep;
        if (size > 0x7FFFFFFF || !ResizeLockedBlock(m_hNames, m_pNames, static_cast<size_t>(size)))
            return false;
        m_nNamesSize = static_cast<int>(size);
        SendHint(HINT_BLOCKS_MOVED);
    }
    // Only an empty table is sized ahead, in one growth to the whole size.
    if (m_nMemberCapacity != 0 || members == 0)
        return true;
    // Bounds the count before it is multiplied and narrowed to int for Grow.
    if (members > 0x100000)
        return false;
    FreeList<ArchiveMember> free{m_hMembers, m_pMembers, m_nMemberNext, m_nMemberCapacity,
                                 m_nMemberFree, m_nMemberFreeTail, kMemberStep};
    // Divides by 999, not 1,000, because the last free entry of a table is not handed out without
    // growing: 2,500 members reserve 3,000 records, and 999 reserve 2,000.
    if (!free.Grow(static_cast<int>((members / (kMemberStep - 1) + 1) * kMemberStep)))
        return false;
    SendHint(HINT_BLOCKS_MOVED);
    return true;
}

// Takes a record, stores the texts in the pool, fills the record and links it in after previous,
// or at the head of the list when previous is -1. The caller must have put the member's header in
// m_centralHeader first: it is copied from there, and its length fields say how many bytes of
// name, extra and comment are read.
int CZipDoc::AddMember(const char* name, const uint8_t* extra, const char* comment, int previous, int status,
                       int number, int sourceFolder, uint16_t edition, uint16_t optionWord, int catalogueFile,
                       int catalogueFolder)
{
    FreeList<ArchiveMember> free{m_hMembers, m_pMembers, m_nMemberNext, m_nMemberCapacity,
                                 m_nMemberFree, m_nMemberFreeTail, kMemberStep};
    bool grew = false;
    int member = free.Take(grew);
    if (grew)
        SendHint(HINT_BLOCKS_MOVED);
    if (member < 0)
        return -1;

    const CentralHeader& h = m_centralHeader;
    // Name, extra field and comment must go into the pool directly one after the other. Only the
    // name's offset is kept; MemberExtra and MemberComment work out the rest from the lengths, so
    // another AddName between these calls would shift what they return.
    uint32_t nameOffset = AddName(name, h.nameLength);
    if (h.extraLength != 0)
        AddName(reinterpret_cast<const char*>(extra), h.extraLength);
    if (h.commentLength != 0)
        AddName(comment, h.commentLength);
    // Passing c_str() cuts the text at its first NUL, so the folder and file parts stop there
    // while the raw name in the pool keeps its full length.
    std::string clean = CleanName(std::string(name, h.nameLength).c_str());
    std::string folderPart, filePart;
    SplitCleanName(clean, folderPart, filePart);
    uint32_t folderOffset = AddName(folderPart.data(), folderPart.size());
    uint32_t fileOffset = AddName(filePart.data(), filePart.size());
    // Offset 0 for a name that has bytes means the pool refused to grow. The record is not linked
    // in yet, so handing it back is enough to keep the member list intact.
    if (h.nameLength != 0 && nameOffset == 0) {
        free.Give(member);
        return -1;
    }

    // The reference is taken only after Take, which can move the whole table when it grows.
    ArchiveMember& m = m_pMembers[member];
    m.central = h;
    m.name = nameOffset;
    m.folderPart = folderOffset;
    m.filePart = fileOffset;
    m.extension = static_cast<uint16_t>(ExtensionPosition(filePart));
    m.mark = MM_NONE;
    m.catalogueFolder = catalogueFolder;
    m.catalogueFile = catalogueFile;
    m.optionWord = optionWord;
    m.number = number;
    m.sourceFolder = m.newSourceFolder = sourceFolder;
    m.status = status;
    m.edition = edition;
    m.editionMark = 0;
    m.saved = MemberSavedHeader{};
    m.saved.disk = static_cast<uint16_t>(g_ZipObject.m_diskNumber);
    m.tempCopy = m.tempCopy2 = nullptr;

    // With a list 3, 7 and previous 3, a new record 9 gets prev 3 and next 7, and both neighbours
    // are then pointed at 9. Without a neighbour on one side, the document's first or last index
    // is set instead.
    int after = previous != -1 ? m_pMembers[previous].next : m_nFirstMember;
    m.prev = previous;
    m.next = after;
    if (previous != -1)
        m_pMembers[previous].next = member;
    else
        m_nFirstMember = member;
    if (after != -1)
        m_pMembers[after].prev = member;
    else
        m_nLastMember = member;
    return member;
}

// The place depends on two arguments: after previous when it is given, else as first child of
// parent, else at the head of the top list. The links and the name offset in body are ignored.
// With previous given, parent must still be passed, because it is stored as it stands and not
// taken from the sibling.
int CZipDoc::AddSourceRecord(const KeenpackSourceRecord& body, const char* name, int previous, int parent)
{
    FreeList<KeenpackSourceRecord> free{m_hSources, m_pSources, m_nSourceNext, m_nSourceCapacity,
                                        m_nSourceFree, m_nSourceFreeTail, kSourceStep};
    bool grew = false;
    int record = free.Take(grew);
    if (grew)
        SendHint(HINT_BLOCKS_MOVED);
    if (record < 0)
        return -1;
    // Unlike AddMember, a refused name does not undo the record; it stays in with the empty name.
    uint32_t nameOffset = AddName(name, std::strlen(name));
    KeenpackSourceRecord& r = m_pSources[record];
    r = body;
    r.name = nameOffset;
    r.parent = parent;
    r.firstChild = -1;
    r.prev = previous;
    r.next = -1;
    if (previous != -1) {
        r.next = m_pSources[previous].next;
        m_pSources[previous].next = record;
        if (r.next != -1)
            m_pSources[r.next].prev = record;
    } else if (parent != -1) {
        r.next = m_pSources[parent].firstChild;
        m_pSources[parent].firstChild = record;
        if (r.next != -1)
            m_pSources[r.next].prev = record;
    } else {
        r.next = m_nFirstSource;
        if (m_nFirstSource != -1)
            m_pSources[m_nFirstSource].prev = record;
        m_nFirstSource = record;
    }
    // The last index follows the top list only, so a record that ends a child list must not change
    // it.
    if (parent == -1 && r.next == -1)
        m_nLastSource = record;
    return record;
}

const uint8_t* CZipDoc::MemberExtra(int member) const
{
    const ArchiveMember& m = m_pMembers[member];
    if (m.central.extraLength == 0)
        return nullptr;
    // Steps over the name and its NUL. The pointer leads into the pool and holds only until the
    // pool next grows or is freed.
    return reinterpret_cast<const uint8_t*>(m_pNames + m.name + m.central.nameLength + 1);
}

const char* CZipDoc::MemberComment(int member) const
{
    const ArchiveMember& m = m_pMembers[member];
    if (m.central.commentLength == 0)
        return "";
    // A name of 5 bytes at offset 100 and an extra field of 8 bytes put the comment at 100 + 6 + 9
    // = 115. An absent extra field has no NUL in the pool, hence the separate test.
    size_t at = m.name + m.central.nameLength + 1;
    if (m.central.extraLength != 0)
        at += m.central.extraLength + 1;
    return m_pNames + at;
}

bool CZipDoc::IsFolderEntry(int member) const
{
    return (m_pMembers[member].central.externalAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string CZipDoc::CleanName(const char* name)
{
    return ::CleanName(name);
}

bool CZipDoc::MatchMask(const char* mask, const char* name)
{
    return MatchWildcard(mask, name) != 0;
}

void CZipDoc::ClearSelection()
{
    for (int m = m_nFirstMember; m != -1; m = m_pMembers[m].next)
        m_pMembers[m].mark = MM_NONE;
}

void CZipDoc::SelectByMask(const char* mask)
{
    // This mask takes every member without asking the matcher, so names without a dot are selected
    // too.
    bool all = std::strcmp(mask, "*.*") == 0;
    // Marks are only added; a caller that wants just these members runs ClearSelection first.
    for (int m = m_nFirstMember; m != -1; m = m_pMembers[m].next)
        if (all || MatchMask(mask, MemberName(m)))
            m_pMembers[m].mark = MM_SELECTED;
}

bool CZipDoc::AnySelectedEncrypted() const
{
    for (int m = m_nFirstMember; m != -1; m = m_pMembers[m].next)
        if (m_pMembers[m].mark == MM_SELECTED && (m_pMembers[m].central.flags & kFlagEncrypted))
            return true;
    return false;
}

// Besides returning the count, this overwrites the job totals in the global settings record. The
// bytes are summed in 64 bits, as several members can together pass 4 GB.
int CZipDoc::CountSelected()
{
    int count = 0;
    uint64_t bytes = 0;
    for (int m = m_nFirstMember; m != -1; m = m_pMembers[m].next)
        if (m_pMembers[m].mark == MM_SELECTED) {
            ++count;
            bytes += m_pMembers[m].central.uncompressedSize;
        }
    g_ZipObject.m_jobFiles = count;
    g_ZipObject.m_jobBytes = bytes;
    return count;
}

void CZipDoc::CountByStatus(int status, int& count, uint64_t& bytes) const
{
    count = 0;
    bytes = 0;
    // A status of -1 counts every member; marks play no part here.
    for (int m = m_nFirstMember; m != -1; m = m_pMembers[m].next)
        if (status == -1 || m_pMembers[m].status == status) {
            ++count;
            bytes += m_pMembers[m].central.uncompressedSize;
        }
}

void CZipDoc::DescribeMember(CString& text, int member) const
{
    const ArchiveMember& m = m_pMembers[member];
    std::string line;
    CComputerDoc* catalogue = g_pComputerDoc;
    // Path and size come from the catalogued source file, the date below from the archive's own
    // header. Without a catalogue link the text is just four spaces and the date.
    if (catalogue != nullptr && m.catalogueFile != -1 && m.catalogueFolder != -1) {
        char path[MAX_PATH];
        if (catalogue->BuildFilePath(m.catalogueFolder, path, m.catalogueFile, -1, FALSE, FALSE) > 0)
            line = path;
        char size[32];
        std::snprintf(size, sizeof size, "%u", static_cast<unsigned>(catalogue->m_pFiles[m.catalogueFile].size));
        InsertThousandsSeparators(size, sizeof size);
        line += "    ";
        line += size;
    }
    char date[12];
    FormatDosDate(date, m.central.date);
    line += "    ";
    line += date;
    text = CString(std::move(line));
}

void CZipDoc::GetMemberFileName(CString& name, int member) const
{
    // Empty for a folder entry whose name ends with a separator, since the split leaves nothing
    // behind the last backslash.
    name = NameAt(m_pMembers[member].filePart);
}

void CZipDoc::GetSourceFileName(CString& name, const CComputerDoc& catalogue, int record)
{
    name = catalogue.FileName(record);
}

void CZipDoc::SetArchiveTemplate(CDocTemplate* archiveTemplate)
{
    g_pArchiveTemplate = archiveTemplate;
}

CDocTemplate* CZipDoc::ArchiveTemplate()
{
    return g_pArchiveTemplate;
}

// Finds the document that already holds this archive. It returns nullptr until SetArchiveTemplate
// has been called, because the search runs over that template's documents.
CZipDoc* CZipDoc::FindOpenDocument(const char* path)
{
    if (g_pArchiveTemplate == nullptr || path == nullptr)
        return nullptr;
    for (POSITION pos = g_pArchiveTemplate->GetFirstDocPosition(); pos != nullptr;) {
        auto* doc = dynamic_cast<CZipDoc*>(g_pArchiveTemplate->GetNextDoc(pos));
        if (doc != nullptr && !doc->m_bEmptyDocument && NamesEqual(doc->m_szPath, path))
            return doc;
    }
    return nullptr;
}

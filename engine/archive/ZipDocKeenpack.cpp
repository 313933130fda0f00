// Classification of the members against their source files, and the rescan
// of the recorded folders.
//
// Classification is a merge of two sorted lists per source folder: the
// members (by file part, then edition counter) and the file records of the
// catalogue folder the source folder mirrors (by name). Both sorts and the
// walk compare names with the catalogue's one order over the sorts' length
// limit, so that the walk never sees a list out of its own order. Catalogue
// names are at most 255 characters, so within that limit an equal result is
// an exact (case-blind) match.
//
// A member that is not in the archive file yet (status 5 after the reset)
// leaves that status only when its file is found again (4); no other rule of
// the walk may make it look like a member with data in the file.
#include "engine/archive/ZipDoc.h"

#include "engine/archive/ArchiveMemberSorts.h"
#include "engine/archive/KeenpackStatus.h"
#include "engine/catalogue/CatalogueSorts.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/NameOrder.h"
#include "engine/job/ZipObject.h"

#include <string>
#include <vector>

namespace {

int CompareKeenpackNames(const char* a, const char* b)
{
    return CompareNamesN(a, b, kSortNameLimit);
}

// The nodes reachable from the tree's root; a member's source folder read
// from the archive must be one of them.
std::vector<bool> TreeNodes(const CComputerDoc& tree)
{
    std::vector<bool> live(static_cast<size_t>(tree.m_nFolderCapacity > 0 ? tree.m_nFolderCapacity : 0), false);
    std::vector<int> stack;
    if (tree.m_nRoot >= 0 && tree.m_nRoot < tree.m_nFolderCapacity)
        stack.push_back(tree.m_nRoot);
    while (!stack.empty()) {
        int node = stack.back();
        stack.pop_back();
        for (; node >= 0 && node < tree.m_nFolderCapacity && !live[node]; node = tree.m_pFolders[node].next) {
            live[node] = true;
            stack.push_back(tree.m_pFolders[node].firstChild);
        }
    }
    return live;
}

bool IsCatalogueFolder(const CComputerDoc* catalogue, int folder)
{
    return catalogue != nullptr && folder >= 0 && folder < catalogue->m_nFolderCapacity &&
           catalogue->m_pFolders[folder].nameOffset != -1;
}

} // namespace

int CZipDoc::ResetKeenpackState()
{
    CComputerDoc* catalogue = g_pComputerDoc;
    if (catalogue != nullptr && catalogue->m_nRoot != -1)
        catalogue->ClearMatchMarks(catalogue->m_nRoot);
    // The sources are gathered anew: none has been left out yet.
    m_bAccessDenied = FALSE;
    for (int m = m_nFirstMember; m != -1; m = m_pMembers[m].next) {
        ArchiveMember& member = m_pMembers[m];
        member.mark = MM_NONE;
        member.catalogueFile = member.catalogueFolder = -1;
        member.editionMark = 0;
        member.newSourceFolder = member.sourceFolder;
        if (member.status == KS_NEW || member.status == KS_REMOVED)
            member.status = KS_REMOVED;
        else if (member.status >= KS_CHANGED && member.status <= KS_PRESENT_NEWER)
            member.status = KS_NON_KEENPACK;
    }
    return -1;
}

int CZipDoc::ClassifyKeenpackMembers()
{
    if (!m_bKeenpackValid)
        return 0;
    ResetKeenpackState();
    SortKeyList keys;
    keys.codes[0] = SK_SOURCE;
    keys.codes[1] = SK_NAME;
    keys.codes[2] = SK_STATUS;
    SortArchiveMembers(*this, keys);

    // A member not yet in the archive file keeps status 5.
    auto settle = [this](int m, int status) {
        if (m_pMembers[m].status != KS_REMOVED)
            m_pMembers[m].status = status;
    };

    const std::vector<bool> live = TreeNodes(m_sourceTree);
    for (int m = m_nFirstMember; m != -1; m = m_pMembers[m].next) {
        int source = m_pMembers[m].sourceFolder;
        if (source != -1 && (source < 0 || static_cast<size_t>(source) >= live.size() || !live[source])) {
            InvalidateKeenpackData();
            return 0;
        }
    }

    CComputerDoc* catalogue = g_pComputerDoc;
    SortKeyList byName;
    byName.codes[0] = SK_NAME;
    int m = m_nFirstMember;
    while (m != -1) {
        const int source = m_pMembers[m].sourceFolder;
        if (source == -1) {
            settle(m, IsFolderEntry(m) ? KS_UNCHANGED : KS_NON_KEENPACK);
            m = m_pMembers[m].next;
            continue;
        }
        // One source folder: its members against the files of its folder.
        int link = m_sourceTree.m_pFolders[source].firstFile;
        if (!IsCatalogueFolder(catalogue, link))
            link = -1;
        int cursor = -1;
        if (link != -1) {
            SortFolderFiles(*catalogue, link, byName);
            cursor = catalogue->m_pFolders[link].firstFile;
        }
        // A folder gone from the catalogue orphans its members; one without
        // files still has its folder entry.
        const bool missing = link == -1;
        for (; m != -1 && m_pMembers[m].sourceFolder == source; m = m_pMembers[m].next) {
            ArchiveMember& member = m_pMembers[m];
            if (missing) {
                settle(m, member.edition != 0 ? KS_ABANDONED : KS_ORPHANED);
                continue;
            }
            if (member.edition != 0) {
                settle(m, KS_ABANDONED);
                continue;
            }
            if (IsFolderEntry(m)) {
                settle(m, KS_UNCHANGED);
                continue;
            }
            const char* name = NameAt(member.filePart);
            int order = 1;
            while (cursor != -1 && (order = CompareKeenpackNames(name, catalogue->FileName(cursor))) > 0)
                cursor = catalogue->m_pFiles[cursor].next;
            if (cursor == -1 || order < 0) {
                settle(m, KS_ORPHANED);
                continue;
            }
            FileRecord& file = catalogue->m_pFiles[cursor];
            file.flags |= FR_MATCHED;
            file.member = m;
            member.catalogueFile = cursor;
            member.catalogueFolder = link;
            bool keepOld = false;
            if (member.status == KS_REMOVED) {
                member.status = KS_NEW;
            } else {
                const bool changed = file.dosDate != member.central.date || file.dosTime != member.central.time;
                member.status = changed ? KS_CHANGED : KS_UNCHANGED;
                keepOld = changed && (member.central.diskNumber != m_nDirectoryDisk || g_ZipObject.m_keepOldEditions);
            }
            if (keepOld)
                member.editionMark = 1;
            for (int older = member.next; older != -1 && m_pMembers[older].sourceFolder == source &&
                                          CompareKeenpackNames(name, NameAt(m_pMembers[older].filePart)) == 0;
                 older = m_pMembers[older].next) {
                if (m_pMembers[older].edition == 0)
                    continue;
                if (keepOld)
                    m_pMembers[older].editionMark = 2;
                settle(older, KS_ABANDONED);
            }
            cursor = file.next;
        }
    }
    return 1;
}

void CZipDoc::ApplyDeleteRule(int sourceFolder, const char* mask)
{
    for (int m = m_nFirstMember; m != -1; m = m_pMembers[m].next) {
        ArchiveMember& member = m_pMembers[m];
        if (member.sourceFolder == sourceFolder && member.status == KS_NEW && MatchMask(mask, NameAt(member.filePart)))
            member.status = KS_REMOVED;
    }
}

void CZipDoc::RescanKeenpackSources()
{
    // Invalid data has no folders to trust; records that did not read leave
    // a refresh only.
    CComputerDoc* catalogue = g_pComputerDoc;
    if (catalogue == nullptr || !m_bKeenpackValid || !m_bSourceRecordsValid)
        return;
    uint16_t word = 0, archiveDate = 0;
    int jobKind = 0;
    g_ZipObject.SaveJobOptions(word, jobKind, archiveDate);
    const std::vector<bool> live = TreeNodes(m_sourceTree);
    auto linkOf = [&](int node) {
        if (node < 0 || static_cast<size_t>(node) >= live.size() || !live[node])
            return -1;
        int link = m_sourceTree.m_pFolders[node].firstFile;
        return IsCatalogueFolder(catalogue, link) ? link : -1;
    };
    const BOOL warnedBefore = m_bCapacityWarned;
    for (int r = m_nFirstSource; r != -1; r = m_pSources[r].next) {
        // Adding may move the pool and the tables: take copies.
        const KeenpackSourceRecord record = m_pSources[r];
        const std::string mask = NameAt(record.name);
        g_ZipObject.ApplyOptionWord(record.optionWord);
        if (record.optionWord & kOptionDeleteRule) {
            ApplyDeleteRule(record.folder, mask.c_str());
            continue;
        }
        const int folder = linkOf(record.folder);
        if (folder == -1)
            continue;
        const int base = record.baseFolder == -1 ? -1 : linkOf(record.baseFolder);
        if (catalogue->AddFolderToZip(folder, g_ZipObject.m_subfoldersZip, base, mask.c_str(), record.optionWord) != 0)
            break;
        // A file refused for the capacity ends the rescan.
        if (m_bCapacityWarned && !warnedBefore)
            break;
    }
    g_ZipObject.RestoreJobOptions(word, jobKind, archiveDate);
}

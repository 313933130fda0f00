/*
 * Chooses which archive members get a row and keeps the display rows in step with that choice. The
 * six flags start from the settings, a menu command flips or sets them, and FillMemberRows tests
 * each member's status against them while it walks the document's linked list. A row's key is the
 * member's index, which is how RemoveMemberRows gets from a row back to its member.
 */
#include "views/MemberFilters.h"

#include "views/DisplayRecordBlock.h"

#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/NameOrder.h"
#include "engine/job/ZipObject.h"

MemberFilters DefaultMemberFilters(const CZipObject& s)
{
    MemberFilters f{};
    f[MF_NEW] = s.m_showNew ? 1 : 0;
    f[MF_CHANGED] = s.m_showChanged ? 1 : 0;
    f[MF_UNCHANGED] = s.m_showUnchanged ? 1 : 0;
    f[MF_ORPHANED] = s.m_showOrphaned ? 1 : 0;
    f[MF_NON_KEENPACK] = s.m_showNonKeenpack ? 1 : 0;
    f[MF_OLD_EDITIONS] = s.m_showAbandoned ? 1 : 0;
    return f;
}

bool IsStatusListed(const MemberFilters& f, int status)
{
    switch (status) {
    case KS_CHANGED: return f[MF_CHANGED] != 0;
    case KS_UNCHANGED: return f[MF_UNCHANGED] != 0;
    case KS_ORPHANED: return f[MF_ORPHANED] != 0;
    case KS_ABANDONED: return f[MF_OLD_EDITIONS] != 0;
    case KS_NEW: return f[MF_NEW] != 0;
    case KS_REMOVED: return false;
    case KS_NON_KEENPACK:
    case KS_PRESENT:
    case KS_PRESENT_NEWER: return f[MF_NON_KEENPACK] != 0;
    default: return true;
    }
}

int FilterOfCommand(unsigned command)
{
    switch (command) {
    case 33000: return MF_UNCHANGED;
    case 33001: return MF_CHANGED;
    case 33002: return MF_NEW;
    case 33003: return MF_ORPHANED;
    case 33004: return MF_OLD_EDITIONS;
    case 33006: return MF_NON_KEENPACK;
    default: return -1;
    }
}

bool ApplyFilterCommand(MemberFilters& filters, unsigned command)
{
    // Show-all is tested first because FilterOfCommand gives -1 for it, which would be taken below
    // as an unknown command.
    if (command == kShowAllFilesCommand) {
        filters = kAllMembersShown;
        return true;
    }
    const int filter = FilterOfCommand(command);
    if (filter < 0)
        return false;
    filters[filter] = filters[filter] ? 0 : 1;
    return true;
}

bool FillMemberRows(CDisplayRecordBlock& rows, const CZipDoc& doc, const MemberFilters& filters)
{
    // The first pass only counts, so that ClearForRefill can refuse before the refill starts. Both
    // passes must apply the same test, or the count would not match the rows appended.
    int listed = 0;
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
        if (IsStatusListed(filters, doc.m_pMembers[m].status))
            ++listed;
    if (!rows.ClearForRefill(listed))
        return false;
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
        if (IsStatusListed(filters, doc.m_pMembers[m].status))
            rows.Append(m, IK_FILE);
    return true;
}

int RemoveMemberRows(CDisplayRecordBlock& rows, const CZipDoc& doc, int member, int& firstRow)
{
    firstRow = -1;
    int removed = 0;
    auto take = [&](int index) {
        // The row number is read before Remove takes the record away; -1 marks a record that is
        // not laid out, which must not become the minimum.
        const int row = rows[index].row;
        if (row != -1 && (firstRow == -1 || row < firstRow))
            firstRow = row;
        ++removed;
        return rows.Remove(index);
    };
    const int own = rows.Find(member, false);
    if (own != -1)
        take(own);
    if (!doc.IsFolderEntry(member))
        return removed;
    const char* folder = doc.NameAt(doc.m_pMembers[member].folderPart);
    for (int i = rows.Head(); i != -1;) {
        const int key = rows[i].key;
        // After a removal the walk goes on from the index Remove returns, not from the link of the
        // record just removed.
        if (NamesEqual(doc.NameAt(doc.m_pMembers[key].folderPart), folder))
            i = take(i);
        else
            i = rows[i].next;
    }
    return removed;
}

/*
 * Fills the display rows of a folder, measures them, and keeps them in step as catalogue items
 * come and go. A row holds a key into the catalogue or archive and a kind; the kind decides
 * whether the key is a folder or a file index. Layout numbers the rows along their links, and
 * RecordAtRow depends on those numbers. The hint functions only name a reaction and leave the work
 * to the caller.
 */
#include "views/ListRows.h"

#include "views/DisplayRecordBlock.h"
#include "views/MemberListFormat.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"

#include <algorithm>

bool FillFileRows(CDisplayRecordBlock& rows, const CComputerDoc& doc, int folder)
{
    if (folder == -1)
        return rows.ClearForRefill(0);
    const FolderNode& node = doc.m_pFolders[folder];
    // The children are counted first so that ClearForRefill can refuse before a row is touched.
    int count = 0;
    for (int c = node.firstChild; c != -1; c = doc.m_pFolders[c].next)
        ++count;
    for (int f = node.firstFile; f != -1; f = doc.m_pFiles[f].next)
        ++count;
    if (!rows.ClearForRefill(count))
        return false;
    for (int c = node.firstChild; c != -1; c = doc.m_pFolders[c].next)
        rows.Append(c, IK_FOLDER);
    for (int f = node.firstFile; f != -1; f = doc.m_pFiles[f].next)
        rows.Append(f, doc.m_pFiles[f].kind);
    return true;
}

RowLayout LayoutFileRows(CDisplayRecordBlock& rows, const CComputerDoc& doc, const MeasureText& measure)
{
    RowLayout layout;
    layout.rows = rows.NumberRows();
    for (int i = rows.Head(); i != -1; i = rows[i].next) {
        const bool folder = rows[i].kind == IK_FOLDER;
        const char* name = folder ? doc.FolderName(rows[i].key) : doc.FileName(rows[i].key);
        layout.widestName = std::max(layout.widestName, measure(name));
        // Starts at 0 and skips folders, so a list of folders alone reports a largest size of 0.
        if (!folder)
            layout.largestSize = std::max<uint64_t>(layout.largestSize, doc.m_pFiles[rows[i].key].size);
    }
    return layout;
}

MemberRowLayout LayoutMemberRows(CDisplayRecordBlock& rows, const CZipDoc& doc, const MeasureText& measure)
{
    MemberRowLayout layout;
    layout.rows = rows.NumberRows();
    for (int i = rows.Head(); i != -1; i = rows[i].next) {
        const ArchiveMember& m = doc.m_pMembers[rows[i].key];
        layout.widestName = std::max(layout.widestName, measure(doc.NameAt(m.filePart)));
        const char* folder = doc.NameAt(m.folderPart);
        // An empty folder part is not measured but takes a fixed width, which still competes for
        // the maximum.
        layout.widestPath = std::max(layout.widestPath, *folder ? measure(folder) : kMemberEmptyPathWidth);
        layout.largestSize = std::max<uint64_t>(layout.largestSize, m.central.uncompressedSize);
        layout.largestPacked = std::max<uint64_t>(layout.largestPacked, m.central.compressedSize);
    }
    return layout;
}

int AddCatalogueRow(CDisplayRecordBlock& rows, int currentFolder, int folder, int key, int kind, bool& failed)
{
    failed = false;
    // The test for -1 comes first because currentFolder may be -1 as well, and the two would then
    // match.
    if (folder == -1 || folder != currentFolder)
        return -1;
    const int record = rows.Append(key, kind);
    failed = record == -1;
    return record;
}

RowRemoval RemoveCatalogueRow(CDisplayRecordBlock& rows, int currentFolder, int key, int kind)
{
    const bool folder = kind == IK_FOLDER;
    // Comes before the search: the current folder's own row is not in its list, yet its removal
    // empties the list.
    if (folder && key == currentFolder) {
        rows.Reset();
        return RR_RESET;
    }
    // Folder and file indices can be the same number, so the search needs the kind along with the
    // key.
    const int record = rows.Find(key, folder);
    if (record == -1)
        return RR_NOT_LISTED;
    rows.Remove(record);
    return RR_REMOVED;
}

int StepRecord(const CDisplayRecordBlock& rows, int mode, int position)
{
    switch (mode) {
    case 1: return rows.Head();
    // Position -1 ends the walk here rather than being used as an index.
    case 2: return position == -1 ? -1 : rows[position].next;
    case 3: return position == -1 ? -1 : rows[position].prev;
    case 4: return rows.Tail();
    default: return -1;
    }
}

int RecordAtRow(const CDisplayRecordBlock& rows, int row, int from)
{
    int i = from != -1 ? from : rows.Head();
    if (i == -1)
        return -1;
    // The direction is chosen once, which works because row numbers rise along the list: from row
    // 8 to row 5 takes three steps back. A row past either end runs the walk to -1.
    const bool back = rows[i].row > row;
    while (i != -1 && rows[i].row != row)
        i = back ? rows[i].prev : rows[i].next;
    return i;
}

ListHintReaction FileListHintReaction(int hint)
{
    switch (hint) {
    case 2: return LHR_REREAD_ARRAYS;
    case 3: return LHR_MEASURE;
    case 4: return LHR_ADD_ITEM;
    case 5: return LHR_REMOVE_ITEM;
    case 8: return LHR_RESET;
    case 9: return LHR_REPAINT_ITEM;
    case 10: return LHR_MOVE_ITEM;
    case 11:
    case 12: return LHR_NOTHING;
    case 16: return LHR_RELIST_FOLDER;
    // An unknown hint costs no more than a recomputation of the scroll ranges.
    default: return LHR_SCROLL_RANGES;
    }
}

// Overrides three hints and passes the others on, so a change to the file list's table reaches the
// member list too.
ListHintReaction MemberListHintReaction(int hint)
{
    switch (hint) {
    case 3: return LHR_REMEASURE;
    case 13: return LHR_EMPTY_LIST;
    case 14: return LHR_REFILL;
    default: return FileListHintReaction(hint);
    }
}

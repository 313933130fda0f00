#include "views/FileSelection.h"

#include "views/DisplayRecordBlock.h"

#include "engine/catalogue/ItemKind.h"

void CountSelectionChange(FileSelectionStats& s, int kind, bool favorites, uint64_t size, int delta)
{
    s.selected += delta;
    if (kind == IK_FOLDER) {
        (favorites ? s.favorites : s.folders) += delta;
        return;
    }
    if (kind == IK_PROGRAM)
        s.programs += delta;
    else if (kind == IK_ZIP)
        s.zips += delta;
    s.bytes = delta > 0 ? s.bytes + size : (s.bytes >= size ? s.bytes - size : 0);
}

int ReportedSelectedCount(const FileSelectionStats& s)
{
    return s.selected == 1 && s.favorites + s.folders == 1 ? 2 : s.selected;
}

int SelectedFileCount(const FileSelectionStats& s)
{
    return s.selected - s.folders;
}

int MarkRecordRange(CDisplayRecordBlock& rows, int first, int last, bool select, const SelectionChange& onChange)
{
    int changed = 0;
    for (int i = first; i != -1; i = rows[i].next) {
        DisplayRecord& r = rows[i];
        if (IsRecordSelected(r) != select) {
            r.flags = select ? r.flags | DR_SELECTED : r.flags & ~DR_SELECTED;
            ++changed;
            if (onChange)
                onChange(r, select ? 1 : -1);
        }
        if (i == last)
            break;
    }
    return changed;
}

void ClearRecordMarks(CDisplayRecordBlock& rows, int first)
{
    for (int i = first; i != -1; i = rows[i].next)
        rows[i].flags &= ~DR_SELECTED;
}

std::vector<int> RecordsToOpen(const CDisplayRecordBlock& rows)
{
    std::vector<int> open;
    for (int i = rows.Head(); i != -1; i = rows[i].next) {
        if (!IsRecordSelected(rows[i]))
            continue;
        open.push_back(i);
        if (rows[i].kind == IK_FOLDER)
            break;
    }
    return open;
}

int NextSelectedOfKind(const CDisplayRecordBlock& rows, int cursor, int kind)
{
    for (int i = cursor == -1 ? rows.Head() : rows[cursor].next; i != -1; i = rows[i].next)
        if (IsRecordSelected(rows[i]) && rows[i].kind == kind)
            return i;
    return -1;
}

// The selection of a list view's rows: marking a range of records and the
// statistics the file list keeps per changed item.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class CDisplayRecordBlock;
struct DisplayRecord;

struct FileSelectionStats
{
    int selected = 0;
    int favorites = 0;   // "Vaz Evedudavi" folder rows
    int folders = 0;     // other folder rows
    int programs = 0;
    int zips = 0;
    uint64_t bytes = 0;  // sizes of the selected files
};

// Counts one item that became selected (delta 1) or unselected (-1).
void CountSelectionChange(FileSelectionStats& stats, int kind, bool favorites, uint64_t size, int delta);
// What the view reports as its selected count: 2 for one selected folder,
// so that commands for several items stay off for a single file only.
int ReportedSelectedCount(const FileSelectionStats& stats);
// The files of the selection text: everything but the other folders.
int SelectedFileCount(const FileSelectionStats& stats);

// Sets (select) or clears the selected bit from first along the list to
// last inclusive (or the end); onChange sees every record whose bit
// changed, with +1 or -1. Returns the number changed.
using SelectionChange = std::function<void(const DisplayRecord& record, int delta)>;
int MarkRecordRange(CDisplayRecordBlock& rows, int first, int last, bool select, const SelectionChange& onChange);
// Clears the selected bit of every record from first to the end.
void ClearRecordMarks(CDisplayRecordBlock& rows, int first);

// The records that "Open" opens: the selected ones in list order, up to and
// including the first folder.
std::vector<int> RecordsToOpen(const CDisplayRecordBlock& rows);
// The next selected record of kind after cursor (-1: from the head); -1
// when there is none.
int NextSelectedOfKind(const CDisplayRecordBlock& rows, int cursor, int kind);

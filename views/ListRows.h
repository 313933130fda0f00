// Filling and laying out the file list's rows over the catalogue, and what
// each update hint does to the rows of the file list and the member list.
#pragma once

#include <cstdint>
#include <functional>

class CComputerDoc;
class CDisplayRecordBlock;
class CZipDoc;

// Lists a folder: its child folders in the catalogue's order (kind 4), then
// its files (their kinds); no folder (-1) lists nothing. On failure (the block cannot hold them) false and
// the rows as they were; never a list cut short.
bool FillFileRows(CDisplayRecordBlock& rows, const CComputerDoc& doc, int folder);

// What a layout pass finds: the rows numbered, the widest name in pixels
// (by the caller's measure) and the largest size; folders count as 0.
struct RowLayout
{
    int rows = 0;
    int widestName = 0;
    uint64_t largestSize = 0;
};
using MeasureText = std::function<int(const char* text)>;
RowLayout LayoutFileRows(CDisplayRecordBlock& rows, const CComputerDoc& doc, const MeasureText& measure);

// The member list also finds the widest folder part (31 for a member
// without one) and the largest packed size.
struct MemberRowLayout : RowLayout
{
    int widestPath = 0;
    uint64_t largestPacked = 0;
};
MemberRowLayout LayoutMemberRows(CDisplayRecordBlock& rows, const CZipDoc& doc, const MeasureText& measure);

// Hint 4 and the second half of hint 10: a new catalogue item of folder
// gets a row behind the tail when folder is the current one. The new
// record, or -1 when the folder is another or the block cannot grow
// (failed tells the two apart).
int AddCatalogueRow(CDisplayRecordBlock& rows, int currentFolder, int folder, int key, int kind, bool& failed);

// Hint 5: what removing a catalogue item does to the rows.
enum RowRemoval
{
    RR_NOT_LISTED,  // no row shows the item
    RR_REMOVED,     // its row went
    RR_RESET,       // the current folder itself went: empty the list
};
RowRemoval RemoveCatalogueRow(CDisplayRecordBlock& rows, int currentFolder, int key, int kind);

// The walk of StepItem: 1 the head, 2 the next record, 3 the previous, 4 the
// last; from position when it is not -1. The new position, or -1.
int StepRecord(const CDisplayRecordBlock& rows, int mode, int position);
// The record laid out at row, searched from the record from (-1: the head) in
// the direction of the row; -1 when none.
int RecordAtRow(const CDisplayRecordBlock& rows, int row, int from);

enum ListHintReaction
{
    LHR_SCROLL_RANGES,  // recompute the scroll ranges only
    LHR_REREAD_ARRAYS,  // the document's blocks moved
    LHR_MEASURE,        // measure again, then reset
    LHR_REMEASURE,      // measure again, lay out, repaint (selection kept)
    LHR_RESET,          // positions and selection to 0, lay out, repaint
    LHR_ADD_ITEM,
    LHR_REMOVE_ITEM,
    LHR_REPAINT_ITEM,
    LHR_MOVE_ITEM,      // remove with the old values, add with the new
    LHR_NOTHING,
    LHR_RELIST_FOLDER,  // re-read the folder from disk and re-sort
    LHR_EMPTY_LIST,     // empty the rows, then reset
    LHR_REFILL,         // fill the rows again
};

ListHintReaction FileListHintReaction(int hint);
ListHintReaction MemberListHintReaction(int hint);

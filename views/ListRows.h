// Filling and laying out the file list's rows over the catalogue, and what
// each update hint does to the rows of the file list and the member list.
#pragma once

#include <cstdint>
#include <functional>

class CComputerDoc;
class CDisplayRecordBlock;
class CZipDoc;

// Lists a folder: its child folders in the catalogue's order (kind 4), then
// its files (their kinds). On failure (the block cannot hold them) false and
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

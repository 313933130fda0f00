// One row of a file list or archive member list: a 32-byte record of the
// view's record block (CDisplayRecordBlock), addressed by index, -1 = none.
// The block lives in memory only; the layout is kept because rows are
// addressed by index and the block grows in fixed steps of whole records.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct DisplayRecord
{
    int32_t next;      // list order; on the free list the next free record
    int32_t prev;
    int32_t key;       // folder node, file record or archive member
    uint8_t kind;      // ItemKind: 4 folder, 5 file, 6 program, 7 zip file
    int32_t row;       // position in the laid-out list, -1 until laid out
    uint32_t flags;    // DR_SELECTED
    uint8_t unused[11];
};
#pragma pack(pop)

static_assert(sizeof(DisplayRecord) == 32, "DisplayRecord is 32 bytes");

constexpr uint32_t DR_SELECTED = 0x80000000u;

inline bool IsRecordSelected(const DisplayRecord& record)
{
    return (record.flags & DR_SELECTED) != 0;
}

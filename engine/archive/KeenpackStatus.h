// The per-member Keenpack status: how a member stands against its source file.
#pragma once

enum KeenpackStatus
{
    KS_CHANGED = 0,
    KS_UNCHANGED = 1,
    KS_ORPHANED = 2,
    KS_ABANDONED = 3,
    KS_NEW = 4,
    KS_REMOVED = 5,
    KS_NON_KEENPACK = 6,
    KS_PRESENT = 7,
    KS_PRESENT_NEWER = 8,
};

// The status as the views name it; "" for a value outside the table.
const char* KeenpackStatusName(int status);

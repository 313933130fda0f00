// The result of an archive job: one global code, 0 at the start of every run,
// set by the engine and by the progress dialog's Cancel (1). Every engine loop
// polls it.
#pragma once

extern int ResultCode;

enum : int
{
    kResultOk = 0,
    kResultCancelled = 1,
    kResultNoMemory = 100,
    kResultMultiVolume = 101,       // cannot update a multi-volume archive
    kResultCannotCreate = 102,
    kResultCannotAccess = 103,
    kResultCannotTruncate = 104,
    kResultOutOfSpace = 105,
    kResultCannotExpand = 106,
    kResultCannotLabel = 107,
    kResultReadOnly = 108,
};

// The text shown for a code ("No Errors", "Operation cancelled", ...); an
// empty text for a code that has none.
const char* ResultCodeText(int code);

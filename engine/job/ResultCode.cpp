/*
 * Holds the global result code, initially kResultOk, and maps codes to their display text.
 */
#include "engine/job/ResultCode.h"

int ResultCode = kResultOk;

const char* ResultCodeText(int code)
{
    switch (code)
    {
    case kResultOk: return "No Errors";
    case kResultCancelled: return "Operation cancelled";
    case kResultNoMemory: return "Insufficient Memory";
    case kResultMultiVolume: return "Cannot update multi-volume Zip";
    case kResultCannotCreate: return "Cannot create Zip file";
    case kResultCannotAccess: return "Cannot access Zip file";
    case kResultCannotTruncate: return "Cannot truncate Zip file";
    case kResultOutOfSpace: return "Out of disk space\n\nUnable to Zip all requested files!";
    case kResultCannotExpand: return "Unable to expand file";
    case kResultCannotLabel: return "Cannot set volume label";
    case kResultReadOnly: return "Zip file is ReadOnly";
    // An unlisted code gives an empty string rather than a null pointer, so a caller can use the
    // result as text without a check.
    default: return "";
    }
}

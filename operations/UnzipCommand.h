// The unzip library's command block as the extraction runner fills it, and
// the texts of the library's result codes.
#pragma once

#include "platform/unzip/dunzip.h"

class CZipObject;

// The block for one call of dunzip(): every field at its default, the
// overwrite rule, folders, end-of-line and password fields from the
// settings. The runs then change single fields.
void FillUnzipBlock(UnzipCommandBlock& block, const CZipObject& settings, const char* archivePath);

// The text of a dunzip() result; empty for codes that have none (0 too).
const char* DunzipResultText(int code);

// 11 (all up to date) and 48 (cancelled) end a run softly.
inline bool IsSoftUnzipEnd(int code) { return code == UNZIP_UP_TO_DATE || code == UNZIP_CANCELLED; }

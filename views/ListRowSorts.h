// The sorts of a list view's rows: the file list's rows over the catalogue
// (folders and files) and the archive member list's rows over the member
// table. Both reorder the display records in place (CListSorter) and leave
// the catalogue's and the archive's own lists alone.
#pragma once

#include "engine/catalogue/SortKey.h"

class CComputerDoc;
class CDisplayRecordBlock;
class CZipDoc;
struct DisplayRecord;

// Folder rows come before file rows and sort by name, both reversed when
// the first key is "extension, descending"; file rows sort by the keys
// over their file records.
bool FileRowLess(const CComputerDoc& doc, const DisplayRecord& a, const DisplayRecord& b, const SortKeyList& keys);
void SortFileList(CDisplayRecordBlock& rows, const CComputerDoc& doc, const SortKeyList& keys);

// Three-way comparison of two members by one key field of the member rows:
// the member table's fields, plus time to the minute, size, ratio, folder
// part and Keenpack status.
int CompareMemberRowField(const CZipDoc& doc, int a, int b, int field);
void SortMemberList(CDisplayRecordBlock& rows, const CZipDoc& doc, const SortKeyList& keys);

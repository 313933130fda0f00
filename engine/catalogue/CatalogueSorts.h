// The sorts over the catalogue's own lists, built on CListSorter.
#pragma once

#include "engine/catalogue/SortKey.h"

class CComputerDoc;

// Three-way comparison of two file records of the document by one key field
// (an even SortKey code): name, extension, date, time to the minute, size,
// path (the name of the record's folder). Other fields compare equal.
int CompareFileRecordField(const CComputerDoc& doc, int a, int b, int field);

// Sorts the file records of one folder by the key list; the folder's
// firstFile becomes the new first record.
void SortFolderFiles(CComputerDoc& doc, int folder, const SortKeyList& keys);

// Sorts a folder's child list, and every list below it, by folder name.
void SortFolderChildren(CComputerDoc& doc, int folder);

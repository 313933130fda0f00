// The sort of an archive document's member table, built on CListSorter: the
// writer and the extraction runner sort by disk and position, the Keenpack
// classification by source folder, file part and edition.
#pragma once

#include "engine/catalogue/SortKey.h"

class CZipDoc;

// Three-way comparison of two members by one key field (an even SortKey
// code): file part, extension, date, packed size, source folder, position,
// edition counter (SK_STATUS), disk. Other fields compare equal.
int CompareMemberField(const CZipDoc& doc, int a, int b, int field);

// Sorts the member table by the key list; the first and last member are
// stored anew.
void SortArchiveMembers(CZipDoc& doc, const SortKeyList& keys);

/*
 * Orders a document's members by a key list. SortArchiveMembers hands the member table to the list
 * sorter, which calls back with two record indexes; CompareMemberField then reads one field of
 * each for every key that is asked.
 */
#include "engine/archive/ArchiveMemberSorts.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ListSorter.h"
#include "engine/catalogue/NameOrder.h"


int CompareMemberField(const CZipDoc& doc, int a, int b, int field)
{
    const ArchiveMember& x = doc.m_pMembers[a];
    const ArchiveMember& y = doc.m_pMembers[b];
    switch (field) {
    case SK_NAME:
        return CompareNamesN(doc.NameAt(x.filePart), doc.NameAt(y.filePart), kSortNameLimit);
    case SK_EXTENSION:
        // The extension index counts from the start of the file part: "readme.txt" has 6 and
        // compares ".txt", while "readme" also has 6, its length, and compares an empty text.
        return CompareNamesN(doc.NameAt(x.filePart) + x.extension, doc.NameAt(y.filePart) + y.extension,
                             kSortNameLimit);
    case SK_DATE:
        return ThreeWay<uint16_t>(x.central.date, y.central.date);
    case SK_PACKED:
        return ThreeWay<uint32_t>(x.central.compressedSize, y.central.compressedSize);
    case SK_SOURCE:
        return ThreeWay<int32_t>(x.sourceFolder, y.sourceFolder);
    case SK_POSITION:
        return ThreeWay<uint32_t>(x.central.localHeaderOffset, y.central.localHeaderOffset);
    case SK_STATUS:
        return ThreeWay<uint16_t>(x.edition, y.edition);
    case SK_DISK:
        return ThreeWay<uint16_t>(x.central.diskNumber, y.central.diskNumber);
    default:
        return 0;
    }
}

void SortArchiveMembers(CZipDoc& doc, const SortKeyList& keys)
{
    // next and prev are the record's first two fields (offsets 0 and 4).
    LinkedRecords records{doc.m_pMembers, sizeof(ArchiveMember)};
    // The records were described by the table's present address, so the comparison must not make
    // the table move.
    CListSorter sorter(records, [&](int a, int b) {
        return LessByKeys(keys, [&](int field) { return CompareMemberField(doc, a, b, field); });
    });
    int last = doc.m_nLastMember;
    // Sorting changes which records stand at the ends, so both must be stored back.
    doc.m_nFirstMember = sorter.Sort(doc.m_nFirstMember, &last);
    doc.m_nLastMember = last;
}

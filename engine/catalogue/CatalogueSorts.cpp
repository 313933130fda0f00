/*
 * Orders the files of one folder, or the folders of a subtree, by handing the sorter the record
 * block, the record size and the offsets of the link fields, then storing the first record it
 * gives back. File order comes from CompareFileRecordField, asked through LessByKeys for one key
 * field at a time; folder order is by name alone.
 */
#include "engine/catalogue/CatalogueSorts.h"

#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ListSorter.h"
#include "engine/catalogue/NameOrder.h"

#include <cstddef>

int CompareFileRecordField(const CComputerDoc& doc, int a, int b, int field)
{
    const FileRecord& x = doc.m_pFiles[a];
    const FileRecord& y = doc.m_pFiles[b];
    switch (field) {
    case SK_NAME:
        return CompareNamesN(doc.FileName(a), doc.FileName(b), kSortNameLimit);
    case SK_EXTENSION:
        // extOffset points behind the last dot, so "report.txt" is compared from offset 7, as
        // "txt"; a short name without a dot compares as empty text.
        return CompareNamesN(doc.FileName(a) + x.extOffset, doc.FileName(b) + y.extOffset, kSortNameLimit);
    case SK_DATE:
        return ThreeWay<uint16_t>(x.dosDate, y.dosDate);
    case SK_TIME:
        return ThreeWay(DosTimeMinutes(x.dosTime), DosTimeMinutes(y.dosTime));
    case SK_SIZE:
        return ThreeWay<uint32_t>(x.size, y.size);
    case SK_PATH:
        return CompareNamesN(doc.FolderName(x.folder), doc.FolderName(y.folder), kSortNameLimit);
    default:
        return 0;
    }
}

void SortFolderFiles(CComputerDoc& doc, int folder, const SortKeyList& keys)
{
    LinkedRecords records{doc.m_pFiles, sizeof(FileRecord), offsetof(FileRecord, next), offsetof(FileRecord, prev)};
    CListSorter sorter(records, [&](int a, int b) {
        return LessByKeys(keys, [&](int field) { return CompareFileRecordField(doc, a, b, field); });
    });
    // The head must be stored back, since another record may now come first.
    doc.m_pFolders[folder].firstFile = sorter.Sort(doc.m_pFolders[folder].firstFile);
}

void SortFolderChildren(CComputerDoc& doc, int folder)
{
    LinkedRecords records{doc.m_pFolders, sizeof(FolderNode), offsetof(FolderNode, next), offsetof(FolderNode, prev)};
    auto byName = [&](int a, int b) {
        return CompareNamesN(doc.FolderName(a), doc.FolderName(b), kSortNameLimit) < 0;
    };
    doc.m_pFolders[folder].firstChild =
        SortSiblingLists(records, offsetof(FolderNode, firstChild), doc.m_pFolders[folder].firstChild, byName);
}

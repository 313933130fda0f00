/*
 * Orders display records by what their keys refer to in the catalogue or the archive. The block's
 * Sort passes record indices, the lambdas turn them into records or member indices, and LessByKeys
 * asks for one field after another. The documents are passed as const and serve for reading.
 */
#include "views/ListRowSorts.h"

#include "views/DisplayRecordBlock.h"

#include "engine/archive/ArchiveMemberSorts.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueSorts.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/NameOrder.h"

bool FileRowLess(const CComputerDoc& doc, const DisplayRecord& a, const DisplayRecord& b, const SortKeyList& keys)
{
    const bool folderA = a.kind == IK_FOLDER;
    const bool folderB = b.kind == IK_FOLDER;
    if (!folderA && !folderB)
        return LessByKeys(keys, [&](int field) { return CompareFileRecordField(doc, a.key, b.key, field); });
    // The low bit of a key code means descending, and only the first key is looked at here.
    const bool reversed = keys.codes[0] == SK_EXTENSION + 1;
    // With a the folder and b the file, this is true normally and false when reversed, which puts
    // the files first.
    if (folderA != folderB)
        return folderA != reversed;
    const int order = CompareNamesN(doc.FolderName(a.key), doc.FolderName(b.key), kSortNameLimit);
    // Equal names give false in both directions, as a sort predicate must.
    return reversed ? order > 0 : order < 0;
}

void SortFileList(CDisplayRecordBlock& rows, const CComputerDoc& doc, const SortKeyList& keys)
{
    rows.Sort([&](int a, int b) { return FileRowLess(doc, rows[a], rows[b], keys); });
}

int CompareMemberRowField(const CZipDoc& doc, int a, int b, int field)
{
    const ArchiveMember& x = doc.m_pMembers[a];
    const ArchiveMember& y = doc.m_pMembers[b];
    switch (field) {
    case SK_TIME:
        // Times that differ only in their seconds compare equal, so the next key decides.
        return ThreeWay(DosTimeMinutes(x.central.time), DosTimeMinutes(y.central.time));
    case SK_SIZE:
        return ThreeWay<uint32_t>(x.central.uncompressedSize, y.central.uncompressedSize);
    case SK_RATIO:
        // The ratio is worked out from both sizes at each comparison; it is not stored in the row.
        return ThreeWay(CompressionRatio(x.central.compressedSize, x.central.uncompressedSize),
                        CompressionRatio(y.central.compressedSize, y.central.uncompressedSize));
    case SK_PATH:
        return CompareNamesN(doc.NameAt(x.folderPart), doc.NameAt(y.folderPart), kSortNameLimit);
    case SK_STATUS:
        // The rows show the Keenpack status; the member table's own sort
        // means the edition counter by this code.
        return ThreeWay<int32_t>(x.status, y.status);
    default:
        return CompareMemberField(doc, a, b, field);
    }
}

void SortMemberList(CDisplayRecordBlock& rows, const CZipDoc& doc, const SortKeyList& keys)
{
    rows.Sort([&](int a, int b) {
        // Two lookups: the sort's a is a record index, and rows[a].key is the member index that
        // the comparison needs.
        return LessByKeys(keys, [&](int field) { return CompareMemberRowField(doc, rows[a].key, rows[b].key, field); });
    });
}

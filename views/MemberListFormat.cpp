#include "views/MemberListFormat.h"

#include "views/FileListFormat.h"

#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ItemKind.h"

int StatusIconOffset(int status)
{
    switch (status) {
    case KS_CHANGED: return 940;
    case KS_UNCHANGED: return 960;
    case KS_ORPHANED: return 980;
    case KS_ABANDONED: return 1020;
    case KS_NEW:
    case KS_REMOVED: return 1040;
    default: return 1000;
    }
}

int MemberIconOffset(bool directoryEntry, const char* filePart)
{
    return directoryEntry ? kFolderIconOffset : GetFileIconOffset(filePart);
}

int MemberMarkOffset(uint16_t generalFlags)
{
    // Bit 0 of a ZIP entry's general-purpose flags says that the entry is encrypted.
    return (generalFlags & 1) ? kEncryptedMarkOffset : 0;
}

COLORREF StatusTextColor(int status)
{
    switch (status) {
    case KS_CHANGED: return RGB(0xFF, 0, 0);
    case KS_ORPHANED: return RGB(0, 0, 0xFF);
    case KS_ABANDONED: return RGB(0x80, 0, 0);
    case KS_NEW: return RGB(0, 0x80, 0);
    default: return RGB(0, 0, 0);
    }
}

int64_t MemberRatio(uint64_t packed, uint64_t size)
{
    // An empty member would divide by zero below. For others the fraction is dropped before the
    // subtraction: 1 packed byte of 3 gives 33 and so 67, and 150 of 100 gives -50.
    if (size == 0)
        return 0;
    // packed * 100 needs up to 71 bits.
    const unsigned __int128 percent = static_cast<unsigned __int128>(packed) * 100 / size;
    // Beyond any real archive; kept in range rather than wrapped.
    if (percent > static_cast<unsigned __int128>(INT64_MAX))
        return 100 - INT64_MAX;
    return 100 - static_cast<int64_t>(percent);
}

std::string FormatMemberRatio(uint64_t packed, uint64_t size)
{
    return std::to_string(MemberRatio(packed, size)) + "%";
}

const char* MemberListEmptyText(bool archiveHasMembers)
{
    return archiveHasMembers ? "All files masked - Right click to change View options!" : "This Archive is Empty";
}

namespace
{
// Widens a column whose width with its margin is narrow; returns the width.
int Widen(int& width, int margin)
{
    if (width + margin < kMemberNarrowColumn)
        width = kMemberStatusColumn;
    return width;
}
}

int FixMemberColumns(MemberColumns& c, int unit)
{
    const int wide = unit + 1;  // name, time, size, ratio and packed
    c.status = kMemberStatusColumn;
    const int sum = Widen(c.lead, 0) + Widen(c.name, wide) + Widen(c.date, 1) + Widen(c.time, wide) +
                    Widen(c.size, wide) + Widen(c.ratio, wide) + Widen(c.packed, wide) + Widen(c.path, 1);
    // Widen leaves the margins out of what it returns, so they are added here: six of unit + 1 and
    // the date's 1, the same as PublishedMemberWidths adds. With a unit of 6 that is 43 pixels.
    const int total = sum + 6 * unit + 7;
    return total < kMemberMinimumRowWidth ? kMemberMinimumRowWidth : total;
}

std::array<int, 9> PublishedMemberWidths(const MemberColumns& c, int unit)
{
    const int wide = unit + 1;
    return {kMemberStatusColumn, c.lead, c.name + wide, c.date + 1, c.time + wide,
            c.size + wide,       c.ratio + wide, c.packed + wide, c.path + wide};
}

std::array<DetailCell, MD_COUNT> MemberDetailCells(const CZipDoc& doc, int member, const MemberColumns& c, int unit,
                                                   int x)
{
    const ArchiveMember& m = doc.m_pMembers[member];
    std::array<DetailCell, MD_COUNT> cells;
    // Each call starts at the x the one before it left, so the calls must stay in display order.
    // With x 100, unit 6, a date of 50 and a time of 40, the date spans 100 to 150, the time 150
    // to 190, and the size starts at 196.
    auto place = [&](MemberDetail which, int width, bool rightAligned, std::string text, int gap) {
        DetailCell& cell = cells[which];
        cell.left = x;
        cell.right = x + width;
        cell.rightAligned = rightAligned;
        cell.text = std::move(text);
        x = cell.right + gap;
    };
    place(MD_DATE, c.date, false, FormatListDate(m.central.date), 0);
    place(MD_TIME, c.time, true, FormatDosTime(m.central.time), unit);
    place(MD_SIZE, c.size, true, FormatFileSize(m.central.uncompressedSize), unit);
    place(MD_RATIO, c.ratio, true, FormatMemberRatio(m.central.compressedSize, m.central.uncompressedSize), unit);
    place(MD_PACKED, c.packed, true, FormatFileSize(m.central.compressedSize), unit);
    place(MD_PATH, c.path, false, doc.NameAt(m.folderPart), 0);
    return cells;
}

// The archive member list's rows as data: the status and file icons, the
// encryption mark, the text colour by Keenpack status, the compression
// ratio, the column layout and the empty-list text.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

class CZipDoc;

// Strip offsets of the 20 by 15 status icon and of the 10 by 15 mark.
int StatusIconOffset(int status);
constexpr int kEncryptedMarkOffset = 900;
constexpr int kFolderIconOffset = 300;
// The file icon of a member: the folder icon for a directory entry, else
// the icon of its name's extension.
int MemberIconOffset(bool directoryEntry, const char* filePart);
// The encryption mark's offset for a member's general-purpose flags; 0 none.
int MemberMarkOffset(uint16_t generalFlags);

// Red changed, blue orphaned, dark red old editions, green new, else black.
COLORREF StatusTextColor(int status);

// 100 - packed * 100 / size in whole percent, exact for any 64-bit sizes;
// 0 when the size is 0, negative for a member that grew.
int64_t MemberRatio(uint64_t packed, uint64_t size);
// The ratio column's text: "57%".
std::string FormatMemberRatio(uint64_t packed, uint64_t size);

// "All files masked - ..." when the archive has members but none is listed.
const char* MemberListEmptyText(bool archiveHasMembers);

// Column widths in pixels, status column first. The lead column is the
// icons' part; unit is the horizontal unit of the view font.
struct MemberColumns
{
    int status = 31;
    int lead = 0;
    int name = 0;
    int date = 0;
    int time = 0;
    int size = 0;
    int ratio = 0;
    int packed = 0;
    int path = 0;
};

constexpr int kMemberStatusColumn = 31;
// A column narrower than this with its margin is widened to the status
// column's width; a row is never narrower than the minimum.
constexpr int kMemberNarrowColumn = 40;
constexpr int kMemberMinimumRowWidth = 430;
// The path column of a member without a folder part.
constexpr int kMemberEmptyPathWidth = 31;

// Applies the narrow-column rule and returns the total row width.
int FixMemberColumns(MemberColumns& columns, int unit);
// The nine widths the frame's header bar gets: each column with its margin.
std::array<int, 9> PublishedMemberWidths(const MemberColumns& columns, int unit);

// The detail columns of a member row, drawn after the name from x: the
// date left-aligned in its column, then time, size, ratio and packed size
// right-aligned in theirs, each followed by one unit, then the folder part
// left-aligned.
struct DetailCell
{
    int left = 0;
    int right = 0;
    bool rightAligned = false;
    std::string text;
};
enum MemberDetail
{
    MD_DATE,
    MD_TIME,
    MD_SIZE,
    MD_RATIO,
    MD_PACKED,
    MD_PATH,
    MD_COUNT,
};
std::array<DetailCell, MD_COUNT> MemberDetailCells(const CZipDoc& doc, int member, const MemberColumns& columns,
                                                   int unit, int x);

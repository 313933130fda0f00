// The archive member list's Keenpack view filters and the rows they give:
// which members a list shows, the filter commands, and the order in which
// window records keep the filters.
#pragma once

#include <array>
#include <cstdint>

class CDisplayRecordBlock;
class CZipDoc;
class CZipObject;

// Each filter is 1 (shown) or 0 (hidden). The indices are the order of the
// six integers in a window record.
enum MemberFilterIndex
{
    MF_NEW = 0,
    MF_CHANGED = 1,
    MF_UNCHANGED = 2,
    MF_ORPHANED = 3,
    MF_NON_KEENPACK = 4,
    MF_OLD_EDITIONS = 5,
    MF_COUNT = 6,
};

using MemberFilters = std::array<int32_t, MF_COUNT>;

constexpr MemberFilters kAllMembersShown{1, 1, 1, 1, 1, 1};

// The default view of the settings record.
MemberFilters DefaultMemberFilters(const CZipObject& settings);

// Statuses 0 to 4 and 6 to 8 by their filter; 5 (deleted) never; others always.
bool IsStatusListed(const MemberFilters& filters, int status);

// The filter commands: 33000 unchanged, 33001 changed, 33002 new, 33003
// orphaned, 33004 old editions and 33006 non-Keenpack toggle one filter,
// 33005 shows all. False for any other command.
constexpr unsigned kFirstFilterCommand = 33000;
constexpr unsigned kLastFilterCommand = 33006;
constexpr unsigned kShowAllFilesCommand = 33005;
bool ApplyFilterCommand(MemberFilters& filters, unsigned command);
// The filter a toggle command names, or -1 (33005 and others).
int FilterOfCommand(unsigned command);

// Lists the document's members in its order, kind 5, leaving out the
// filtered statuses. On failure (the block cannot hold them) false and the
// rows as they were; never a list cut short.
bool FillMemberRows(CDisplayRecordBlock& rows, const CZipDoc& doc, const MemberFilters& filters);

// Removes the member's row; for a directory entry also the rows of every
// member with the same folder part. Returns the rows removed; firstRow gets
// the smallest laid-out row among them (-1 when none).
int RemoveMemberRows(CDisplayRecordBlock& rows, const CZipDoc& doc, int member, int& firstRow);

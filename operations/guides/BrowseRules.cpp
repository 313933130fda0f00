/*
 * Maps folder flag bits, typed text and member status numbers to button states, names, icons and a
 * sort order. The functions keep no state, and the two flag tests are the base of both button
 * functions.
 */
#include "operations/guides/BrowseRules.h"

#include "engine/catalogue/FolderNode.h"
#include "engine/catalogue/SortKey.h"
#include "views/ListRowSorts.h"

#include <windows.h>

#include <iterator>

bool IsBrowseRoot(uint16_t folderFlags)
{
    return (folderFlags & FN_ROOT) != 0;
}

bool IsZipListNode(uint16_t folderFlags)
{
    return (folderFlags & FN_FAVORITES) != 0;
}

BrowseFolderButtons BrowseFolderButtonStates(uint16_t folderFlags)
{
    const bool root = IsBrowseRoot(folderFlags);
    // Going up needs only a parent, so a root alone blocks it; a new folder is also refused at the
    // list node.
    return {!root, !root && !IsZipListNode(folderFlags)};
}

bool BrowseNextEnabled(bool hasEdit, bool editEmpty, uint16_t folderFlags, bool typed)
{
    if (hasEdit && editEmpty)
        return false;
    if (IsBrowseRoot(folderFlags))
        return false;
    return !(IsZipListNode(folderFlags) && typed);
}

std::string TypedName(const char* editText)
{
    // A null text counts as empty. Only leading blanks go: "  a b " becomes "a b ".
    const char* p = editText != nullptr ? editText : "";
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
        ++p;
    return p;
}

bool NewFolderNameFits(const std::string& name)
{
    return name.size() < MAX_PATH;
}

bool ZipViewListsMember(int keenpackStatus)
{
    return keenpackStatus != 4 && keenpackStatus != 5;
}

int ZipViewStatusIcon(int keenpackStatus)
{
    // Status 0 to 5 in order; 4 and 5 share one picture.
    static constexpr int kIcons[] = {940, 960, 980, 1020, 1040, 1040};
    // A status outside the table gets 1000: 3 gives 1020, while -1 and 6 both give 1000.
    if (keenpackStatus < 0 || keenpackStatus >= static_cast<int>(std::size(kIcons)))
        return 1000;
    return kIcons[keenpackStatus];
}

int CompareZipViewMembers(const CZipDoc& doc, int a, int b)
{
    // The box's fixed order, whatever the views' sort settings are.
    static constexpr int kKeys[] = {SK_STATUS, SK_EXTENSION};
    for (int code : kKeys) {
        // The lowest bit of a key is its direction, not part of the field, so it is masked off
        // here and an odd key negates the result. The extension counts only when the statuses are
        // equal.
        const int result = CompareMemberRowField(doc, a, b, code & ~1);
        if (result != 0)
            return (code & 1) ? -result : result;
    }
    return 0;
}

/*
 * Does the arithmetic, ordering and tree walks behind the folder box and the folder combo. The
 * functions work only from their arguments, follow parent links up to -1 and keep no state, so
 * they need no window; callers must pass valid node indices.
 */
#include "app/controls/FolderItems.h"

#include "engine/catalogue/NameOrder.h"
#include "engine/catalogue/SortKey.h"

#include <algorithm>

namespace
{
// Files: extension, then name.
constexpr SortKeyList kFileKeys{{SK_EXTENSION, SK_NAME, SK_NONE, SK_NONE}};

int Sign(int value)
{
    // A difference of 37 becomes 1, which gives the -1, 0 or 1 that WM_COMPAREITEM expects.
    return (value > 0) - (value < 0);
}
}

int CompareFolderBoxKeys(const FolderBoxKey& a, const FolderBoxKey& b)
{
    if (a.folder != b.folder)
        return a.folder ? -1 : 1;
    if (a.folder)
        return Sign(CompareNamesN(a.name, b.name, kSortNameLimit));
    // The first key that differs decides: b.txt comes before a.zip, as txt sorts before zip.
    for (int code : kFileKeys.codes) {
        if (code == SK_NONE)
            break;
        const char* left = code == SK_EXTENSION ? a.extension : a.name;
        const char* right = code == SK_EXTENSION ? b.extension : b.name;
        if (int result = CompareNamesN(left, right, kSortNameLimit); result != 0)
            return Sign(result);
    }
    return 0;
}

FolderBoxScroll FolderBoxScrollFor(int x, int clientLeft, int clientRight)
{
    if (x <= clientLeft)
        return kScrollBack;
    if (x >= clientRight)
        return kScrollForward;
    return kScrollNone;
}

int FolderBoxScrollTop(int top, FolderBoxScroll timer, int clientHeight, int itemHeight, int count)
{
    // An empty list must leave here, because clamp needs an upper bound that is not below 0.
    if (count <= 0 || timer == kScrollNone)
        return std::max(top, 0);
    // A height of 200 with rows of 16 gives a page of 12, so top 10 moves to 22, or back to 0. The
    // page is at least 1, even when the item height is 0 or negative.
    const int page = std::max(itemHeight > 0 ? clientHeight / itemHeight : 1, 1);
    const int moved = timer == kScrollBack ? top - page : top + page;
    return std::clamp(moved, 0, count - 1);
}

int CollectFolderChain(const FolderNode* folders, int node, int* chain, int capacity, int& driveRoot)
{
    driveRoot = -1;
    int count = 0;
    for (int n = node; n != -1; n = folders[n].parent) {
        const uint16_t flags = folders[n].flags;
        if (flags & (FN_ROOT | FN_FAVORITES))
            break;
        if (flags & FN_DRIVE) {
            driveRoot = n;
            break;
        }
        // A full chain does not end the walk, as the drive above still has to be found.
        if (count < capacity)
            chain[count++] = n;
    }
    return count;
}

int FolderComboLevel(const FolderNode* folders, int node)
{
    int level = 0;
    for (int n = folders[node].parent; n != -1 && !(folders[n].flags & FN_ROOT); n = folders[n].parent) {
        ++level;
        if (folders[n].flags & FN_DRIVE)
            break;
    }
    return level;
}

int DriveIconOrFolder(int driveIconOffset)
{
    // Only the low 16 bits count, so -1 also ends up as the folder icon.
    const int offset = driveIconOffset & 0xFFFF;
    return offset == 0xFFFF ? kIconFolder : offset;
}

int FolderBoxFolderIcon(const FolderNode& node, int driveIconOffset)
{
    if (node.flags & FN_DRIVE)
        return DriveIconOrFolder(driveIconOffset);
    if (node.flags & FN_FAVORITES)
        return 380;
    return kIconFolder;
}

int FolderComboIcon(const FolderNode* node, int driveIconOffset)
{
    if (node == nullptr)
        return 100;
    // The order of the tests matters: a root that also has FN_DRIVE set shows 460.
    if (node->flags & FN_ROOT)
        return 460;
    if (node->flags & FN_FAVORITES)
        return 400;
    if (node->flags & FN_DRIVE)
        return DriveIconOrFolder(driveIconOffset);
    return kIconFolder;
}

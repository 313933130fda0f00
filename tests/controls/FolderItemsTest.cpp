// The folder box's and combo's plain logic: item data, the order, the
// auto-scroll steps, the chain, the levels and the icons.
#include "app/controls/FolderItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Checks the plain functions behind the folder box and combo with tables of inputs and results, so
// no window is needed. File and Folder make the sort keys, and Tree makes a six-node hierarchy,
// linked by parent indexes, which the chain, level and icon tests share. Each table runs in a loop
// whose failure message names the case.
FolderBoxKey File(const char* name, const char* extension)
{
    return {false, name, extension};
}
// A folder's key repeats its name as the extension, matching what the box's GetItemExtOffset
// returns for a folder.
FolderBoxKey Folder(const char* name)
{
    return {true, name, name};
}
}

TEST(FolderItems, OnlyTheLow32BitsOfTheItemDataCarryTheItem)
{
    EXPECT_TRUE(IsFolderItem(FolderItemData(5)));
    EXPECT_EQ(ItemIndex(FolderItemData(5)), 5);
    EXPECT_FALSE(IsFolderItem(FileItemData(5)));
    EXPECT_EQ(ItemIndex(FileItemData(5)), 5);
#ifdef _WIN64
    // Bit 31 marks a folder and the upper half must be ignored: 0xFFFFFFFF00000007 is file 7,
    // while 0xFFFFFFFF80000007 is a folder.
    const DWORD_PTR highBits = static_cast<DWORD_PTR>(0xFFFFFFFF00000000ull);
    EXPECT_FALSE(IsFolderItem(highBits | 7));
    EXPECT_EQ(ItemIndex(highBits | 7), 7);
    EXPECT_TRUE(IsFolderItem(highBits | 0x80000007u));
#endif
}

TEST(FolderItems, FoldersComeFirstThenFilesByExtensionAndName)
{
    struct Case
    {
        FolderBoxKey a, b;
        // Compared for equality, so the function must return exactly -1, 0 or 1. Beta after alpha
        // shows that case is ignored, since by character code 'B' (66) would come before 'a' (97).
        // An empty extension sorts before "txt".
        int expected;
    } const cases[] = {
        {Folder("z"), File("a.txt", "txt"), -1},
        {File("a.txt", "txt"), Folder("z"), 1},
        {Folder("Beta"), Folder("alpha"), 1},
        {Folder("DATA"), Folder("data"), 0},
        {File("b.txt", "txt"), File("a.zip", "zip"), -1},
        {File("a.txt", "txt"), File("b.txt", "txt"), -1},
        {File("A.TXT", "TXT"), File("a.txt", "txt"), 0},
        {File("readme", ""), File("a.txt", "txt"), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareFolderBoxKeys(c.a, c.b), c.expected) << c.a.name << " / " << c.b.name;

    std::vector<FolderBoxKey> items{File("b.txt", "txt"), File("a.zip", "zip"), File("a.txt", "txt"), Folder("z")};
    // Testing for < 0 makes equal keys compare false, which std::sort requires of its ordering.
    std::sort(items.begin(), items.end(),
              [](const FolderBoxKey& a, const FolderBoxKey& b) { return CompareFolderBoxKeys(a, b) < 0; });
    std::vector<std::string> names;
    for (const FolderBoxKey& k : items)
        names.emplace_back(k.name);
    EXPECT_EQ(names, (std::vector<std::string>{"z", "a.txt", "b.txt", "a.zip"}));
}

TEST(FolderItems, AHeldCursorBeyondAnEdgeAsksForAColumnStep)
{
    struct Case
    {
        int x;
        // The edges themselves count as outside: with a client from 0 to 100, x 0 already scrolls
        // back and x 100 forward, and just 1 to 99 are at rest.
        FolderBoxScroll expected;
    } const cases[] = {{-20, kScrollBack}, {0, kScrollBack},      {1, kScrollNone},
                       {99, kScrollNone},  {100, kScrollForward}, {300, kScrollForward}};
    for (const Case& c : cases)
        EXPECT_EQ(FolderBoxScrollFor(c.x, 0, 100), c.expected) << c.x;

    struct Step
    {
        int top;
        FolderBoxScroll timer;
        int clientHeight, itemHeight, count;
        // A step is clientHeight / itemHeight rows, here 48 / 16 = 3, but at least one, and the
        // result is kept within the list: 2 - 3 becomes 0, and 27 + 3 becomes 29, the last of 30.
        // A zero item height must not reach the division.
        int expected;
    } const steps[] = {
        {9, kScrollBack, 48, 16, 30, 6},                                       // one column of three rows back
        {9, kScrollForward, 48, 16, 30, 12},  {2, kScrollBack, 48, 16, 30, 0}, // not before the first item
        {27, kScrollForward, 48, 16, 30, 29}, {5, kScrollBack, 10, 16, 30, 4}, // a client lower than a row still steps
        {5, kScrollForward, 48, 0, 30, 6},                                     // no item height: one row
        {0, kScrollForward, 48, 16, 0, 0},                                     // an empty list
        {4, kScrollNone, 48, 16, 30, 4},
    };
    for (const Step& s : steps)
        EXPECT_EQ(FolderBoxScrollTop(s.top, s.timer, s.clientHeight, s.itemHeight, s.count), s.expected) << s.top;
}

namespace
{
// root 0 "My Computer"; 1 drive C:; 2 Data; 3 Zips; 4 "Vaz Evedudavi"; 5 under it.
std::vector<FolderNode> Tree()
{
    std::vector<FolderNode> f(6);
    for (FolderNode& n : f)
        n = FolderNode{-1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0};
    f[0].flags = FN_ROOT;
    // Parents are indexes into the same vector, and node 0 is the only one not given a parent.
    f[1].parent = 0;
    f[1].flags = FN_DRIVE;
    f[2].parent = 1;
    f[3].parent = 2;
    f[4].parent = 0;
    f[4].flags = FN_FAVORITES;
    f[5].parent = 4;
    return f;
}
}

TEST(FolderItems, TheChainRunsUpToTheDriveNearestFirst)
{
    const std::vector<FolderNode> f = Tree();
    struct Case
    {
        int node;
        int capacity;
        std::vector<int> chain;
        // The drive is found even when the chain has no more room: node 3 with a capacity of 1
        // gives {3} and still reports drive 1.
        int driveRoot;
    } const cases[] = {
        {3, 256, {3, 2}, 1}, {3, 1, {3}, 1}, // a full chain keeps the nearest folders
        {1, 256, {}, 1},                     // the drive itself
        {0, 256, {}, -1},                    // a root
        {5, 256, {5}, -1},                   // stops before "Vaz Evedudavi"
    };
    for (const Case& c : cases) {
        std::vector<int> chain(static_cast<size_t>(c.capacity), -1);
        // 99 is neither a node nor -1, so an output that was never written shows up.
        int driveRoot = 99;
        const int count = CollectFolderChain(f.data(), c.node, chain.data(), c.capacity, driveRoot);
        chain.resize(static_cast<size_t>(count));
        EXPECT_EQ(chain, c.chain) << c.node;
        EXPECT_EQ(driveRoot, c.driveRoot) << c.node;
    }
}

TEST(FolderItems, LevelsCountAncestorsBelowTheRootUpToTheDrive)
{
    const std::vector<FolderNode> f = Tree();
    // Node 3 passes 2 and then reaches drive 1, which makes level 2. Node 5 sits directly under
    // the favourites node, which makes level 1.
    const int expected[] = {0, 0, 1, 2, 0, 1};
    for (int node = 0; node < 6; ++node)
        EXPECT_EQ(FolderComboLevel(f.data(), node), expected[node]) << node;
}

TEST(FolderItems, IconsByKindOfNode)
{
    const std::vector<FolderNode> f = Tree();
    EXPECT_EQ(FolderComboIcon(nullptr, 0), 100);
    EXPECT_EQ(FolderComboIcon(&f[0], 0), 460);
    EXPECT_EQ(FolderComboIcon(&f[4], 0), 400);
    // The second argument is the drive's icon and counts for drives alone: the plain folder on the
    // next line gives 300 in spite of it.
    EXPECT_EQ(FolderComboIcon(&f[1], 580), 580);
    EXPECT_EQ(FolderComboIcon(&f[2], 580), 300);
    // The low word 0x0208 is 512 + 8 = 520; the 0x1234 above it is dropped.
    EXPECT_EQ(FolderBoxFolderIcon(f[1], 0x12340208), 520); // the low 16 bits
    // The box and the combo use different icons for the favourites node, 380 here against 400
    // above.
    EXPECT_EQ(FolderBoxFolderIcon(f[4], 0), 380);
    EXPECT_EQ(FolderBoxFolderIcon(f[3], 0), 300);
    // A drive the drive list does not know shows a folder, not a blank.
    EXPECT_EQ(FolderBoxFolderIcon(f[1], 0xFFFF), 300);
    EXPECT_EQ(FolderComboIcon(&f[1], 0xFFFF), 300);
}

// The tree's plain parts: the node block's growth and free list, the
// layout and the walks over it, the selection's base, the row geometry,
// the box cells, label colours and the menu by selection.
#include "engine/catalogue/FolderNode.h"
#include "operations/DragCodes.h"
#include "views/TreeLayout.h"
#include "views/TreeViewRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// root(0 folder 100) - a(101) [expanded] - a1(102), a2(103) [expanded] - a21(104)
//                    - b(105) collapsed with b1(106) built
struct SmallTree
{
    TreeNodeBlock block;
    int root, a, a1, a2, a21, b, b1;
    SmallTree()
    {
        // NewTreeNode takes the block, the parent, the sibling to follow (-1 puts the node first)
        // and the folder number; a2, for instance, goes in after a1.
        root = NewTreeNode(block, -1, -1, 100, -1);
        a = NewTreeNode(block, root, -1, 101, -1);
        a1 = NewTreeNode(block, a, -1, 102, -1);
        a2 = NewTreeNode(block, a, a1, 103, -1);
        a21 = NewTreeNode(block, a2, -1, 104, -1);
        b = NewTreeNode(block, root, a, 105, -1);
        b1 = NewTreeNode(block, b, -1, 106, -1);
        // b has its child b1 but is left collapsed, so b1 is built and yet has no row.
        for (int n : {root, a, a2})
            block[n].flags |= TN_EXPANDED;
    }
};
}

TEST(TreeNodeBlockTest, GrowsBySixHundredReusesFreedNodesAndRefusesPastItsLimit)
{
    TreeNodeBlock block;
    const int root = NewTreeNode(block, -1, -1, 1, -1);
    EXPECT_EQ(root, 1);   // index 0 is never handed out
    EXPECT_EQ(block.m_nNodeCapacity, kTreeNodeStep);
    int last = -1;
    // Index 0 is unused and the root has 1, so these nodes take 2 to kTreeNodeStep + 1. That
    // passes the first capacity and makes the block grow once.
    for (int i = 0; i < kTreeNodeStep; ++i)
        last = NewTreeNode(block, root, last, 2 + i, -1);
    EXPECT_EQ(block.m_nNodeCapacity, 2 * kTreeNodeStep);
    EXPECT_EQ(block[root].depth, 0);
    EXPECT_EQ(block[last].depth, 1);

    // A removed branch goes to the free list and is handed out again.
    const int second = block[block[root].firstChild].next;
    // A child under the second folder, so that removing the folder frees two nodes.
    const int below = NewTreeNode(block, second, -1, 5000, -1);
    const int live = block.m_nLive;
    RemoveTreeNode(block, second);
    EXPECT_EQ(block.m_nLive, live - 2);
    EXPECT_NE(block[root].firstChild, second);
    EXPECT_NE(block[block[root].firstChild].next, second);
    // In the order they were freed: the branch's nodes, then the node itself.
    EXPECT_EQ(NewTreeNode(block, root, -1, 7000, -1), below);
    EXPECT_EQ(NewTreeNode(block, root, -1, 7001, -1), second);
    EXPECT_EQ(block[root].firstChild, second);
    // The root, the kTreeNodeStep folders and the node below one of them used indices 1 to
    // kTreeNodeStep + 2. The two reused nodes came from the free list and left this mark where it
    // was.
    EXPECT_EQ(block.m_nNodeNext, kTreeNodeStep + 3);

    // With the limit at the present capacity, the loop uses up the spare entries and then gets -1
    // instead of a larger block.
    block.m_nNodeLimit = block.m_nNodeCapacity;
    int made = 0;
    while (NewTreeNode(block, root, -1, 9, -1) != -1)
        ++made;
    EXPECT_GT(made, 0);
    EXPECT_EQ(NewTreeNode(block, root, -1, 9, -1), -1);
    EXPECT_EQ(static_cast<SIZE_T>(block.m_nNodeCapacity) * sizeof(TreeNode), GlobalSize(block.m_hNodes));
}

TEST(TreeLayoutTest, RowsFollowExpandedBranchesOnly)
{
    SmallTree t;
    const TreeLayoutResult r = LayoutTree(t.block, t.root);
    // Seven nodes but six rows, since b1 is hidden under b. The deepest row is a21 at depth 3:
    // root 0, a 1, a2 2.
    EXPECT_EQ(r.rows, 6);
    EXPECT_EQ(r.maxDepth, 3);
    const std::vector<std::pair<int, int>> rows = {{t.root, 0}, {t.a, 1}, {t.a1, 2}, {t.a2, 3}, {t.a21, 4}, {t.b, 5}};
    for (auto [node, row] : rows) {
        EXPECT_EQ(t.block[node].row, row);
        EXPECT_EQ(TreeNodeAtRow(t.block, t.root, row), node);
    }
    EXPECT_EQ(TreeNodeAtRow(t.block, t.root, 6), -1);
    // a21 has no child and no next sibling, and a2 has no next sibling either, so the walk climbs
    // to a and takes its sibling b. It ends there, because b's child is not shown.
    EXPECT_EQ(NextShownNode(t.block, t.a21), t.b);
    EXPECT_EQ(NextShownNode(t.block, t.b), -1);
    // The search reaches built nodes inside collapsed branches too.
    EXPECT_EQ(FindTreeNode(t.block, t.root, 106), t.b1);
    EXPECT_EQ(FindTreeNode(t.block, t.a, 106), -1);
    EXPECT_TRUE(IsInBranch(t.block, t.a21, t.a));
    EXPECT_FALSE(IsInBranch(t.block, t.b1, t.a));
    EXPECT_EQ(TreeScrollUnits(r.maxDepth), 24);
}

TEST(TreeLayoutTest, SelectionBaseAndOutermostFolders)
{
    SmallTree t;
    LayoutTree(t.block, t.root);
    struct Case
    {
        std::vector<int> selected;
        int base;
        std::vector<int> outer;
    };
    const std::vector<Case> cases = {
        {{t.a1, t.a2}, t.a, {t.a1, t.a2}},      // siblings: their parent
        {{t.a1, t.a21}, t.a, {t.a1, t.a21}},    // two levels: the branch that holds both
        {{t.a2, t.a21}, t.a, {t.a2}},           // a folder inside another goes with it
        {{t.a21}, t.a2, {t.a21}},
        {{t.a21, t.b}, t.root, {t.a21, t.b}},
        {{}, -1, {}},
    };
    for (const Case& c : cases) {
        // Starts at 1 because index 0 is no node. The marks of the case before must go, since
        // SelectedTreeNodes finds its nodes by the flags while SelectionBaseNode is given the
        // list.
        for (int n = 1; n < t.block.m_nNodeNext; ++n)
            t.block[n].flags &= ~TN_SELECTED;
        for (int n : c.selected)
            t.block[n].flags |= TN_SELECTED;
        EXPECT_EQ(SelectionBaseNode(t.block, c.selected), c.base);
        EXPECT_EQ(OutermostSelected(t.block, SelectedTreeNodes(t.block, t.root)), c.outer);
    }
}

TEST(TreeLayoutTest, SortingKeepsTheRootsListAndOrdersTheBranches)
{
    SmallTree t;
    // Folders by their number, highest first.
    SortTreeBranches(t.block, t.root, [](int a, int b) { return a > b; });
    // Highest first would put b (105) before a (101), yet the root's own list keeps its order.
    // Inside a, 103 moves ahead of 102, and the links are checked in both directions.
    EXPECT_EQ(t.block[t.root].firstChild, t.a);
    EXPECT_EQ(t.block[t.a].firstChild, t.a2);
    EXPECT_EQ(t.block[t.a2].next, t.a1);
    EXPECT_EQ(t.block[t.a1].prev, t.a2);
    EXPECT_EQ(t.block[t.a1].next, -1);
}

TEST(TreeLayoutTest, RowAreas)
{
    const RECT label = {100, 0, 160, 17};
    struct Case
    {
        int labelOffset, x;
        TreeRowArea area;
    };
    // The label runs from 100 up to but not including 160, and the icon has the 20 pixels before
    // it, 80 to 99. A label offset of 20 moves the icon's left edge to 100 - 20 - 20 = 60.
    const Case cases[] = {
        {0, 40, TRA_TOGGLE}, {0, 79, TRA_TOGGLE}, {0, 80, TRA_ICON}, {0, 99, TRA_ICON},
        {0, 100, TRA_LABEL}, {0, 159, TRA_LABEL}, {0, 160, TRA_RIGHT},
        {20, 59, TRA_TOGGLE}, {20, 60, TRA_ICON},   // a list tree's check box belongs to the icon
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTreeRow(label, c.labelOffset, c.x), c.area) << c.labelOffset << " " << c.x;
    EXPECT_EQ(TreeNodeX(8, 2, 1, 10), 58);
    EXPECT_EQ(TreeLabelX(58, 10, 0), 96);
}

TEST(TreeLayoutTest, BoxCellsIconsAndLabelColours)
{
    // 21 is the answer while FN_LISTED is missing, even if subfolders are noted. A listed folder
    // without subfolders gives 0; with subfolders the second argument chooses between 7 and 14.
    EXPECT_EQ(ExpandBoxCell(0, false), 21);
    EXPECT_EQ(ExpandBoxCell(FN_HAS_SUBFOLDERS, true), 21);   // known from an older listing only
    EXPECT_EQ(ExpandBoxCell(FN_LISTED, true), 0);
    EXPECT_EQ(ExpandBoxCell(FN_LISTED | FN_HAS_SUBFOLDERS, true), 7);
    EXPECT_EQ(ExpandBoxCell(FN_LISTED | FN_HAS_SUBFOLDERS, false), 14);
    // 300 is the base; the first argument adds 40 and the second 20, so both give 300 + 40 + 20 =
    // 360.
    EXPECT_EQ(TreeFolderIconOffset(true, true), 360);
    EXPECT_EQ(TreeFolderIconOffset(true, false), 340);
    EXPECT_EQ(TreeFolderIconOffset(false, true), 320);
    EXPECT_EQ(TreeFolderIconOffset(false, false), 300);

    constexpr COLORREF white = RGB(255, 255, 255), black = 0, grey = RGB(128, 128, 128), silver = RGB(192, 192, 192);
    struct Case
    {
        bool focusNode, selected, viewFocused;
        COLORREF fill, text;
        bool highlight;
    };
    // A fill of 0 in the highlight rows is only a filler: there the system's highlight is expected
    // and the fill is not compared.
    const Case cases[] = {
        {true, true, false, grey, white, false},   {true, false, false, silver, white, false},
        {true, true, true, 0, white, true},        {false, true, true, 0, white, true},
        {false, true, false, silver, black, false}, {false, false, true, white, black, false},
        {true, false, true, white, black, false},
    };
    for (const Case& c : cases) {
        const TreeLabelStyle s = TreeLabelColours(c.focusNode, c.selected, c.viewFocused);
        EXPECT_EQ(s.systemHighlight, c.highlight);
        EXPECT_EQ(s.text, c.text);
        if (!c.highlight) {
            EXPECT_EQ(s.fill, c.fill);
        }
    }
}

TEST(TreeViewRulesTest, SourceTypesCommandStatesAndMenus)
{
    EXPECT_EQ(TreeDragSourceType(0, 0, 0), DST_NONE);
    EXPECT_EQ(TreeDragSourceType(3, 0, 0), DST_FOLDER);
    EXPECT_EQ(TreeDragSourceType(3, 1, 0), DST_TREE_ROOT);
    EXPECT_EQ(TreeDragSourceType(3, 1, 1), DST_FAVORITES);
    EXPECT_TRUE(CanDeleteTreeFolder(0));
    EXPECT_FALSE(CanDeleteTreeFolder(FN_DRIVE));
    EXPECT_TRUE(CanCreateTreeFolder(FN_DRIVE));
    EXPECT_FALSE(CanCreateTreeFolder(FN_FAVORITES));

    // Flattens a menu to one list, with "-" for a separator and ">" before a submenu's entries, so
    // order and nesting are compared in one go.
    auto texts = [](const ListMenu& menu) {
        std::vector<std::string> all;
        for (const ListMenuItem& item : menu) {
            all.push_back(item.type == ListMenuItem::Separator ? "-" : item.text);
            for (const ListMenuItem& sub : item.items)
                all.push_back(">" + sub.text);
        }
        return all;
    };
    using Texts = std::vector<std::string>;
    EXPECT_EQ(texts(TreeViewMenu(DST_FOLDER)),
              (Texts{"Open", "-", " Zip here...", " Zip Guide...", "-", "Delete...", "Rename...", "-", "New",
                     ">Folder...", ">Zip archive...", "-", "Cancel"}));
    EXPECT_EQ(texts(TreeViewMenu(DST_FAVORITES)), (Texts{"Show/Hide - Docked View", "-", "Cancel"}));
    EXPECT_EQ(texts(TreeViewMenu(DST_TREE_ROOT)), (Texts{"Toolbar", "-", "Cancel"}));
    EXPECT_EQ(texts(TreeViewMenu(DST_NONE)), (Texts{"Toolbar", "-", "Cancel"}));
}

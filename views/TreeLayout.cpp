/*
 * Works out depths, rows, walks, selections and row geometry for a tree held as index links in a
 * TreeNodeBlock, without drawing anything. LayoutTree gives out the rows by following
 * NextShownNode, and TreeNodeAtRow relies on them, so a change to the links or to TN_EXPANDED
 * needs a new layout before a row is looked up. The folder search and the selection list follow
 * NextBuiltNode instead and so reach into collapsed branches too.
 */
#include "views/TreeLayout.h"

#include <algorithm>

TreeLayoutResult LayoutTree(TreeNodeBlock& nodes, int root)
{
    TreeLayoutResult result;
    if (root == -1)
        return result;
    nodes[root].depth = 0;
    int row = 0;
    // A parent comes before its children in this walk, so its depth is final when a child reads
    // it. Nodes in collapsed branches are not visited and keep their old rows and depths.
    for (int n = root; n != -1; n = NextShownNode(nodes, n)) {
        TreeNode& node = nodes[n];
        if (n != root)
            node.depth = nodes[node.parent].depth + 1;
        node.row = row++;
        result.maxDepth = std::max(result.maxDepth, static_cast<int>(node.depth));
    }
    result.rows = row;
    return result;
}

int NextShownNode(const TreeNodeBlock& nodes, int node)
{
    if ((nodes[node].flags & TN_EXPANDED) != 0 && nodes[node].firstChild != -1)
        return nodes[node].firstChild;
    // Climbs until some ancestor has a next sibling; after the last row the climb runs past the
    // root and gives -1.
    for (int n = node; n != -1; n = nodes[n].parent)
        if (nodes[n].next != -1)
            return nodes[n].next;
    return -1;
}

int NextBuiltNode(const TreeNodeBlock& nodes, int node, int top)
{
    if (nodes[node].firstChild != -1)
        return nodes[node].firstChild;
    // The climb stops at top before its next link is read, so the walk does not spill into top's
    // siblings.
    for (int n = node; n != -1 && n != top; n = nodes[n].parent)
        if (nodes[n].next != -1)
            return nodes[n].next;
    return -1;
}

int FindTreeNode(const TreeNodeBlock& nodes, int first, int folder)
{
    if (first == -1 || folder == -1)
        return -1;
    for (int n = first; n != -1; n = NextBuiltNode(nodes, n, first))
        if (nodes[n].folder == folder)
            return n;
    return -1;
}

int TreeNodeAtRow(const TreeNodeBlock& nodes, int root, int row)
{
    if (root == -1 || row < 0)
        return -1;
    // Rows rise along a sibling list, so descend into the last sibling at
    // or above the row: depth times siblings steps, not a walk of all rows.
    int n = root;
    while (n != -1) {
        if (nodes[n].row == row)
            return n;
        if ((nodes[n].flags & TN_EXPANDED) == 0)
            return -1;
        int best = -1;
        // With siblings at rows 1, 5 and 9, a search for row 7 picks the one at 5 and goes on
        // among its children.
        for (int c = nodes[n].firstChild; c != -1 && nodes[c].row <= row; c = nodes[c].next)
            best = c;
        n = best;
    }
    return -1;
}

int LastSibling(const TreeNodeBlock& nodes, int node)
{
    while (nodes[node].next != -1)
        node = nodes[node].next;
    return node;
}

bool IsInBranch(const TreeNodeBlock& nodes, int node, int branch)
{
    for (int n = node; n != -1; n = nodes[n].parent)
        if (n == branch)
            return true;
    return false;
}

std::vector<int> SelectedTreeNodes(const TreeNodeBlock& nodes, int root)
{
    std::vector<int> selected;
    if (root == -1)
        return selected;
    for (int n = root; n != -1; n = NextBuiltNode(nodes, n, root))
        if ((nodes[n].flags & TN_SELECTED) != 0)
            selected.push_back(n);
    return selected;
}

std::vector<int> OutermostSelected(const TreeNodeBlock& nodes, const std::vector<int>& selected)
{
    std::vector<int> outer;
    for (int n : selected) {
        bool inside = false;
        // The ancestors' flags decide, not the list that was passed in.
        for (int p = nodes[n].parent; p != -1 && !inside; p = nodes[p].parent)
            inside = (nodes[p].flags & TN_SELECTED) != 0;
        if (!inside)
            outer.push_back(n);
    }
    return outer;
}

int SelectionBaseNode(const TreeNodeBlock& nodes, const std::vector<int>& selected)
{
    int base = -1;
    for (int n : selected) {
        int p = nodes[n].parent;
        if (p == -1)
            return -1;   // the root has no base above it
        if (base == -1) {
            base = p;
            continue;
        }
        // The common ancestor of base and p.
        while (nodes[p].depth > nodes[base].depth)
            p = nodes[p].parent;
        while (nodes[base].depth > nodes[p].depth)
            base = nodes[base].parent;
        // Both are at the same depth now, so climbing in step brings them to their nearest common
        // ancestor.
        while (p != base) {
            p = nodes[p].parent;
            base = nodes[base].parent;
        }
    }
    return base;
}

int TreeNodeX(int leftMargin, int depth, int horzPos, int unit)
{
    // At depth 2 with margin 8, scroll position 1 and unit 10, x is 8 + (6 - 1) * 10 = 58.
    return leftMargin + (depth * 3 - horzPos) * unit;
}

int TreeLabelX(int nodeX, int unit, int labelOffset)
{
    return nodeX + unit + 28 + labelOffset;
}

int TreeScrollUnits(int maxDepth)
{
    return maxDepth * 3 + 15;
}

TreeRowArea HitTreeRow(const RECT& label, int labelOffset, int x)
{
    // The icon's area is the 20 pixels before the label and its mark; all
    // that lies further left belongs to the branch lines and the box.
    if (x < label.left - labelOffset - kTreeIconWidth)
        return TRA_TOGGLE;
    // With label.left 100 and an offset of 12, the icon's area runs from 68 to 99.
    if (x < label.left)
        return TRA_ICON;
    return x < label.right ? TRA_LABEL : TRA_RIGHT;
}

int ExpandBoxCell(std::uint16_t flags, bool expanded)
{
    constexpr std::uint16_t listed = 0x0040, subfolders = 0x0100;
    // The unlisted case is tested first, so the subfolder bit counts only for a listed folder.
    if ((flags & listed) == 0)
        return 21;
    if ((flags & subfolders) == 0)
        return 0;
    return expanded ? 7 : 14;
}

int TreeFolderIconOffset(bool open, bool hasFiles)
{
    if (open)
        return hasFiles ? 360 : 340;
    return hasFiles ? 320 : 300;
}

TreeLabelStyle TreeLabelColours(bool focusNode, bool selected, bool viewFocused)
{
    constexpr COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    constexpr COLORREF grey = RGB(0x80, 0x80, 0x80), silver = RGB(0xC0, 0xC0, 0xC0);
    // Tested before the plain selected case, which would give a selected focus node silver and
    // black instead of grey and white.
    if (focusNode && !viewFocused)
        return {selected ? grey : silver, white, false};
    if (selected)
        return viewFocused ? TreeLabelStyle{0, white, true} : TreeLabelStyle{silver, black, false};
    return {white, black, false};
}

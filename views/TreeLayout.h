// The folder tree's structure and geometry as plain functions over its node
// block: the layout (depth and row of every shown node), the walks, the
// searches, which nodes a selection holds and its common base, and where a
// row's parts lie on screen. CTreeView turns these into drawing and input.
#pragma once

#include "views/TreeNodeBlock.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

struct TreeLayoutResult
{
    int rows = 0;       // rows shown, the root's included
    int maxDepth = 0;
};

// Depth first from the root through expanded nodes: each node gets its
// parent's depth plus one and the next row; the root depth 0 and row 0.
TreeLayoutResult LayoutTree(TreeNodeBlock& nodes, int root);

// The node shown after node (depth first through expanded nodes), -1 after
// the last.
int NextShownNode(const TreeNodeBlock& nodes, int node);
// The next built node in a depth-first walk of top's branch, whether
// expanded or not; -1 at the end of the branch.
int NextBuiltNode(const TreeNodeBlock& nodes, int node, int top);
// The built node below first (first included) that shows folder, or -1.
int FindTreeNode(const TreeNodeBlock& nodes, int first, int folder);
// The shown node at a row (rows as the last layout gave them), or -1.
int TreeNodeAtRow(const TreeNodeBlock& nodes, int root, int row);
// The last node of a sibling list.
int LastSibling(const TreeNodeBlock& nodes, int node);
// node is branch or lies below it.
bool IsInBranch(const TreeNodeBlock& nodes, int node, int branch);

// The selected nodes of the root's branch, depth first.
std::vector<int> SelectedTreeNodes(const TreeNodeBlock& nodes, int root);
// Of those, the ones that lie inside no other selected node.
std::vector<int> OutermostSelected(const TreeNodeBlock& nodes, const std::vector<int>& selected);
// The node whose folder is the common base of the selected nodes' paths:
// the deepest node that holds the parents of them all; -1 without a
// selection.
int SelectionBaseNode(const TreeNodeBlock& nodes, const std::vector<int>& selected);

// Geometry of a row. x of a node's level; the label's left edge; the scroll
// width in horizontal units.
constexpr int kTreeLeftMargin = 8;
constexpr int kTreeIconWidth = 20;
constexpr int kTreeIconHeight = 15;
constexpr int kTreeBoxSize = 7;
int TreeNodeX(int leftMargin, int depth, int horzPos, int unit);
int TreeLabelX(int nodeX, int unit, int labelOffset);
int TreeScrollUnits(int maxDepth);

enum TreeRowArea
{
    TRA_NONE,
    TRA_TOGGLE,   // left of the icon: a press expands or collapses
    TRA_ICON,     // the 20 pixels before the label (and its mark)
    TRA_LABEL,
    TRA_RIGHT,    // right of the label
};
// Where x lies on a row whose label rectangle is label.
TreeRowArea HitTreeRow(const RECT& label, int labelOffset, int x);

// The cell of the expand-box bitmap (its y in the 7 x 28 strip): 21 not yet
// listed, 7 expanded, 14 collapsed, 0 listed without subfolders.
int ExpandBoxCell(std::uint16_t folderFlags, bool expanded);
// A plain folder's icon by (open, has files).
int TreeFolderIconOffset(bool open, bool hasFiles);

struct TreeLabelStyle
{
    COLORREF fill;
    COLORREF text;
    bool systemHighlight;   // fill with the system highlight colour instead
};
TreeLabelStyle TreeLabelColours(bool focusNode, bool selected, bool viewFocused);

// Sorts every built sibling list below the root's own children (stable),
// with before(folderA, folderB) on the folders they show; the root's list
// (the drives, then "Vaz Evedudavi") keeps the catalogue's order.
template <class Before>
void SortTreeBranches(TreeNodeBlock& nodes, int root, Before before);
// Sorts the children of one node the same way.
template <class Before>
void SortChildList(TreeNodeBlock& nodes, int parent, Before before);

template <class Before>
void SortChildList(TreeNodeBlock& nodes, int parent, Before before)
{
    if (nodes[parent].firstChild == -1)
        return;
    std::vector<int> children;
    for (int c = nodes[parent].firstChild; c != -1; c = nodes[c].next)
        children.push_back(c);
    std::stable_sort(children.begin(), children.end(),
                     [&](int a, int b) { return before(nodes[a].folder, nodes[b].folder); });
    int prev = -1;
    for (int c : children) {
        nodes[c].prev = prev;
        nodes[c].next = -1;
        if (prev != -1)
            nodes[prev].next = c;
        prev = c;
    }
    nodes[parent].firstChild = children.front();
}

template <class Before>
void SortTreeBranches(TreeNodeBlock& nodes, int root, Before before)
{
    if (root == -1)
        return;
    std::vector<int> parents;
    for (int n = root; n != -1; n = NextBuiltNode(nodes, n, root))
        if (n != root && nodes[n].firstChild != -1)
            parents.push_back(n);
    for (int p : parents)
        SortChildList(nodes, p, before);
}

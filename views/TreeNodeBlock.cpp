/*
 * Hands out and takes back the slots of a movable global block that holds a tree's nodes, linked
 * by index. NewTreeNode reuses freed slots first, then unused ones, and grows the block last;
 * FreeOne puts each freed slot at the tail of the free list. Growth may move the block, so a
 * TreeNode reference must not be kept across a call to NewTreeNode.
 */
#include "views/TreeNodeBlock.h"

#include <algorithm>
#include <vector>

namespace
{
// Grows the block by one step; false when it cannot.
bool Grow(TreeNodeBlock& b)
{
    if (b.m_nNodeCapacity >= b.m_nNodeLimit)
        return false;
    // From 600 nodes the next step gives 1200, but a limit of 1000 would cut it to 1000.
    const int capacity = std::min(b.m_nNodeCapacity + kTreeNodeStep, b.m_nNodeLimit);
    const SIZE_T bytes = static_cast<SIZE_T>(capacity) * sizeof(TreeNode);
    // Unlocked so that the block is free to move; m_pNodes is stale until one of the GlobalLock
    // calls below sets it again.
    if (b.m_hNodes != nullptr)
        GlobalUnlock(b.m_hNodes);
    HGLOBAL grown = b.m_hNodes != nullptr ? GlobalReAlloc(b.m_hNodes, bytes, GMEM_MOVEABLE)
                                          : GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (grown == nullptr) {
        // A failed reallocation leaves the old block intact, so it is locked again and its nodes
        // stay usable.
        b.m_pNodes = b.m_hNodes != nullptr ? static_cast<TreeNode*>(GlobalLock(b.m_hNodes)) : nullptr;
        return false;
    }
    b.m_hNodes = grown;
    b.m_pNodes = static_cast<TreeNode*>(GlobalLock(grown));
    b.m_nNodeCapacity = capacity;
    return b.m_pNodes != nullptr;
}

void FreeOne(TreeNodeBlock& b, int node)
{
    TreeNode& n = b[node];
    // Folder -1 keeps a lookup from taking the freed slot for its old folder, and next -1 makes it
    // fit to end the free list.
    n = TreeNode{-1, -1, -1, -1, -1, -1, 0, 0, 0};
    if (b.m_nNodeFreeTail != -1)
        b[b.m_nNodeFreeTail].next = node;
    else
        b.m_nNodeFree = node;
    b.m_nNodeFreeTail = node;
    --b.m_nLive;
}

// Frees node's children and everything below them, without recursion: a
// deep branch cannot overflow the stack.
void FreeBelow(TreeNodeBlock& b, int node)
{
    std::vector<int> pending;
    for (int c = b[node].firstChild; c != -1; c = b[c].next)
        pending.push_back(c);
    b[node].firstChild = -1;
    while (!pending.empty()) {
        const int n = pending.back();
        pending.pop_back();
        // The children are collected first, because FreeOne wipes the links that lead to them.
        for (int c = b[n].firstChild; c != -1; c = b[c].next)
            pending.push_back(c);
        FreeOne(b, n);
    }
}
}

TreeNodeBlock::TreeNodeBlock()
{
    // A 1-byte block, so that growth is always a reallocation.
    m_hNodes = GlobalAlloc(GMEM_MOVEABLE, 1);
    if (m_hNodes != nullptr)
        m_pNodes = static_cast<TreeNode*>(GlobalLock(m_hNodes));
}

TreeNodeBlock::~TreeNodeBlock()
{
    if (m_hNodes != nullptr) {
        GlobalUnlock(m_hNodes);
        GlobalFree(m_hNodes);
    }
}

int NewTreeNode(TreeNodeBlock& b, int parent, int prev, int folder, int firstFileSnapshot)
{
    int node = -1;
    if (b.m_nNodeFree != -1) {
        node = b.m_nNodeFree;
        b.m_nNodeFree = b[node].next;
        if (b.m_nNodeFree == -1)
            b.m_nNodeFreeTail = -1;
    } else {
        if (b.m_nNodeNext >= b.m_nNodeCapacity && !Grow(b)) {
            MessageBeep(MB_ICONASTERISK);
            return -1;
        }
        node = b.m_nNodeNext++;
    }
    // The reference is taken after any growth, which may have moved the nodes.
    TreeNode& n = b[node];
    n.parent = parent;
    n.prev = prev;
    n.next = -1;
    n.firstChild = -1;
    n.folder = folder;
    n.firstFileSnapshot = firstFileSnapshot;
    n.depth = parent != -1 ? b[parent].depth + 1 : 0;
    n.row = 0;
    n.flags = 0;
    if (prev != -1) {
        n.next = b[prev].next;
        if (n.next != -1)
            b[n.next].prev = node;
        b[prev].next = node;
    } else if (parent != -1) {
        n.next = b[parent].firstChild;
        if (n.next != -1)
            b[n.next].prev = node;
        b[parent].firstChild = node;
    }
    ++b.m_nLive;
    return node;
}

void RemoveTreeNode(TreeNodeBlock& b, int node)
{
    FreeBelow(b, node);
    TreeNode& n = b[node];
    if (n.prev != -1)
        b[n.prev].next = n.next;
    else if (n.parent != -1)
        b[n.parent].firstChild = n.next;
    if (n.next != -1)
        b[n.next].prev = n.prev;
    // This comes last because it wipes the links used above.
    FreeOne(b, node);
}

void FreeTreeChildren(TreeNodeBlock& b, int node)
{
    FreeBelow(b, node);
}

void ResetTreeNodes(TreeNodeBlock& b)
{
    // The memory and its capacity are kept; old contents stay in the slots until they are handed
    // out again.
    b.m_nNodeNext = 1;
    b.m_nNodeFree = b.m_nNodeFreeTail = -1;
    b.m_nLive = 0;
}

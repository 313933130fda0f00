// The folder tree's own nodes: one 36-byte TreeNode per catalogue folder
// that a tree shows, in a movable global memory block that grows by 600
// nodes and keeps a free list, as the catalogue's folder block does. Nodes
// refer to each other by index, -1 meaning none; index 0 is never handed
// out. The tree keeps indices, never pointers, across anything that may
// grow the block.
#pragma once

#include <windows.h>

#include <climits>
#include <cstdint>

// Bits of TreeNode::flags.
constexpr std::uint32_t TN_SELECTED = 0x80000000u;
constexpr std::uint32_t TN_EXPANDED = 0x8000u;
// The children are not all built: their building was stopped, or only one
// child was added while a path was opened.
constexpr std::uint32_t TN_INCOMPLETE = 0x80u;

#pragma pack(push, 1)
struct TreeNode
{
    std::int32_t next;
    std::int32_t prev;
    std::int32_t parent;             // -1 for the root
    std::int32_t firstChild;         // -1 while the children are not built
    std::int32_t folder;             // the catalogue folder shown; -1 when free
    std::int32_t firstFileSnapshot;  // the folder's firstFile when the node was made
    std::int32_t depth;              // 0 for the root
    std::int32_t row;                // among the rows shown with collapsed branches hidden
    std::uint32_t flags;
};
#pragma pack(pop)

static_assert(sizeof(TreeNode) == 36, "TreeNode is 36 bytes");

// Growth step, in nodes: a drive's first level rarely needs more than one
// step, and a step is 21,600 bytes, small enough to waste.
constexpr int kTreeNodeStep = 600;

struct TreeNodeBlock
{
    TreeNodeBlock();
    ~TreeNodeBlock();
    TreeNodeBlock(const TreeNodeBlock&) = delete;
    TreeNodeBlock& operator=(const TreeNodeBlock&) = delete;

    TreeNode& operator[](int node) { return m_pNodes[node]; }
    const TreeNode& operator[](int node) const { return m_pNodes[node]; }

    TreeNode* m_pNodes = nullptr;   // locked while the block lives
    HGLOBAL m_hNodes = nullptr;
    int m_nNodeNext = 1;            // next index never handed out before
    int m_nNodeCapacity = 0;
    int m_nNodeFree = -1;           // free list head
    int m_nNodeFreeTail = -1;
    int m_nNodeLimit = INT_MAX;     // tests lower it to see growth refused
    int m_nLive = 0;
};

// A new node of folder, linked behind prev (or as parent's first child when
// prev is -1): no children, flags 0. -1, with an asterisk beep, when the
// block cannot grow.
int NewTreeNode(TreeNodeBlock& block, int parent, int prev, int folder, int firstFileSnapshot);
// Unlinks a node from its siblings and parent and frees it with its branch.
void RemoveTreeNode(TreeNodeBlock& block, int node);
// Frees every node below node; its children are then not built.
void FreeTreeChildren(TreeNodeBlock& block, int node);
// Frees every node; the block is empty, as new.
void ResetTreeNodes(TreeNodeBlock& block);

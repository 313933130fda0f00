// The display nodes of a self-drawn view: one per item on screen, in a
// doubly linked list that the view rebuilds at every paint. The view's
// hit tests, selection painting and drop feedback all run over this list,
// so it is kept as plain data with plain functions, apart from any window.
#pragma once

#include <windows.h>

#include <cstdint>

// Bit 31 of the flag word: the item is selected (copied in at paint time).
constexpr std::uint32_t kNodeSelected = 0x80000000u;

struct DisplayNode
{
    int valueA = 0;         // two numbers for the view's own use
    int valueB = 0;
    int key = -1;           // the item, as every operation of the view names it
    RECT rect = {};         // client coordinates
    std::uint32_t flags = 0;
    DisplayNode* next = nullptr;
    DisplayNode* prev = nullptr;
};

struct DisplayNodeList
{
    DisplayNode* head = nullptr;
    DisplayNode* tail = nullptr;
};

// A new node linked at the tail; nullptr when the block allocator refuses.
DisplayNode* AppendNode(DisplayNodeList& list);
// Frees every node; the list is empty afterwards.
void FreeNodes(DisplayNodeList& list);
// Frees node and all after it; its predecessor becomes the tail.
void TruncateNodes(DisplayNodeList& list, DisplayNode* node);
void FillNode(DisplayNode* node, int key, int valueA, int valueB, std::uint32_t flags, const RECT& rect);
// Both values get value; the rectangle is x, y, x + width + 10, y + height.
void FillTextNode(DisplayNode* node, int key, int value, std::uint32_t flags, int x, int y, SIZE textExtent);

// Hit tests. A row test: the node whose vertical extent holds y, for any x
// within 0 ... clientWidth - 1.
DisplayNode* NodeAtPoint(const DisplayNodeList& list, POINT point, int clientWidth);
// x and y both inside the node's rectangle.
DisplayNode* NodeAtPointStrict(const DisplayNodeList& list, POINT point);
DisplayNode* FindNode(const DisplayNodeList& list, int key);
// By value B; none for -1.
DisplayNode* FindNodeByValue(const DisplayNodeList& list, int valueB);
// Where a sweep reaches: the node under the point, else the last node when
// the point is below the last node's bottom, the first when it is above the
// first node's top; nullptr for an empty list or a point beside the nodes.
DisplayNode* SweepNodeAtPoint(const DisplayNodeList& list, POINT point, int clientWidth);

/*
 * Builds, searches and frees the doubly linked list of nodes that stand for items on screen. A
 * view appends a node, fills it with key, values, flags and rectangle, and then runs its hit tests
 * over the result. Searches go from the head and return the first match, so list order decides
 * between overlapping nodes.
 */
#include "views/DisplayNode.h"

#include "engine/catalogue/BlockAlloc.h"

DisplayNode* AppendNode(DisplayNodeList& list)
{
    void* block = nullptr;
    if (AllocBlock(&block, sizeof(DisplayNode)) != 0)
        return nullptr;
    // Built in place in the raw block, which gives the fields their defaults, such as key -1 and
    // null links.
    auto* node = new (block) DisplayNode;
    node->prev = list.tail;
    if (list.tail != nullptr)
        list.tail->next = node;
    else
        list.head = node;
    list.tail = node;
    return node;
}

// The node has to belong to this list, as the list's tail is taken from its prev link. Truncating
// at the head empties the list.
void TruncateNodes(DisplayNodeList& list, DisplayNode* node)
{
    if (node == nullptr)
        return;
    list.tail = node->prev;
    if (list.tail != nullptr)
        list.tail->next = nullptr;
    else
        list.head = nullptr;
    while (node != nullptr) {
        // Read before the block is freed, as the link lies inside it.
        DisplayNode* next = node->next;
        void* block = node;
        FreeBlock(&block);
        node = next;
    }
}

void FreeNodes(DisplayNodeList& list)
{
    TruncateNodes(list, list.head);
}

void FillNode(DisplayNode* node, int key, int valueA, int valueB, std::uint32_t flags, const RECT& rect)
{
    node->key = key;
    node->valueA = valueA;
    node->valueB = valueB;
    node->flags = flags;
    node->rect = rect;
}

// For x 20, y 100 and an extent of 50 by 13 the rectangle is 20, 100, 80, 113.
void FillTextNode(DisplayNode* node, int key, int value, std::uint32_t flags, int x, int y, SIZE textExtent)
{
    FillNode(node, key, value, value, flags, RECT{x, y, x + textExtent.cx + 10, y + textExtent.cy});
}

DisplayNode* NodeAtPoint(const DisplayNodeList& list, POINT point, int clientWidth)
{
    if (point.x < 0 || point.x >= clientWidth)
        return nullptr;
    for (DisplayNode* node = list.head; node != nullptr; node = node->next)
        if (point.y >= node->rect.top && point.y < node->rect.bottom)
            return node;
    return nullptr;
}

DisplayNode* NodeAtPointStrict(const DisplayNodeList& list, POINT point)
{
    for (DisplayNode* node = list.head; node != nullptr; node = node->next)
        if (PtInRect(&node->rect, point))
            return node;
    return nullptr;
}

DisplayNode* FindNode(const DisplayNodeList& list, int key)
{
    for (DisplayNode* node = list.head; node != nullptr; node = node->next)
        if (node->key == key)
            return node;
    return nullptr;
}

DisplayNode* FindNodeByValue(const DisplayNodeList& list, int valueB)
{
    if (valueB == -1)
        return nullptr;
    for (DisplayNode* node = list.head; node != nullptr; node = node->next)
        if (node->valueB == valueB)
            return node;
    return nullptr;
}

// The tests above and below the nodes ignore x, so a sweep that leaves the window at a lower
// corner still reaches the last node. A gap between two nodes gives nullptr.
DisplayNode* SweepNodeAtPoint(const DisplayNodeList& list, POINT point, int clientWidth)
{
    if (DisplayNode* node = NodeAtPoint(list, point, clientWidth))
        return node;
    if (list.head == nullptr)
        return nullptr;
    // Relies on the nodes running from top to bottom, so that the tail is the lowest.
    if (point.y >= list.tail->rect.bottom)
        return list.tail;
    if (point.y < list.head->rect.top)
        return list.head;
    return nullptr;
}

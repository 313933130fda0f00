// The doubly linked list behind CPtrList and CObList: elements addressed by
// POSITION handles that stay valid until their own element is removed.
#pragma once

#include "framework/Defs.h"

// A POSITION is the node's own address, so inserting or removing other elements leaves it valid.
// The ends are marked by null links: the first node has no prev, the last no next, and an empty
// list has both m_head and m_tail null. If T is a raw pointer, the list frees its nodes but not
// what they point to.
template <typename T>
class ListBase
{
public:
    ListBase() = default;
    ~ListBase() { RemoveAll(); }
    ListBase(const ListBase&) = delete;
    ListBase& operator=(const ListBase&) = delete;

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    T& GetHead() { ASSERT(m_head); return m_head->value; }
    T GetHead() const { ASSERT(m_head); return m_head->value; }
    T& GetTail() { ASSERT(m_tail); return m_tail->value; }
    T GetTail() const { ASSERT(m_tail); return m_tail->value; }

    POSITION AddHead(T value) { return InsertBefore(ToPosition(m_head), value); }
    POSITION AddTail(T value) { return InsertAfter(ToPosition(m_tail), value); }

    T RemoveHead()
    {
        ASSERT(m_head);
        // The value is copied out first because RemoveAt deletes the node that holds it.
        T value = m_head->value;
        RemoveAt(ToPosition(m_head));
        return value;
    }

    T RemoveTail()
    {
        ASSERT(m_tail);
        T value = m_tail->value;
        RemoveAt(ToPosition(m_tail));
        return value;
    }

    void RemoveAll()
    {
        for (Node* n = m_head; n != nullptr;) {
            // The link must be read before delete, since the node's memory is gone afterwards.
            Node* next = n->next;
            delete n;
            n = next;
        }
        m_head = m_tail = nullptr;
        m_count = 0;
    }

    POSITION GetHeadPosition() const { return ToPosition(m_head); }
    POSITION GetTailPosition() const { return ToPosition(m_tail); }

    // The element at pos; pos moves to the next (or previous) element, NULL after the last.
    T& GetNext(POSITION& pos)
    {
        // pos must not be NULL here. It moves on before the value is returned, so a loop may
        // remove the element it has just been given and carry on with pos.
        Node* n = ToNode(pos);
        pos = ToPosition(n->next);
        return n->value;
    }
    T GetNext(POSITION& pos) const
    {
        Node* n = ToNode(pos);
        pos = ToPosition(n->next);
        return n->value;
    }
    T& GetPrev(POSITION& pos)
    {
        Node* n = ToNode(pos);
        pos = ToPosition(n->prev);
        return n->value;
    }
    T GetPrev(POSITION& pos) const
    {
        Node* n = ToNode(pos);
        pos = ToPosition(n->prev);
        return n->value;
    }

    T& GetAt(POSITION pos) { return ToNode(pos)->value; }
    T GetAt(POSITION pos) const { return ToNode(pos)->value; }
    void SetAt(POSITION pos, T value) { ToNode(pos)->value = value; }

    void RemoveAt(POSITION pos)
    {
        // A missing neighbour means the node was at an end, so m_head or m_tail takes the link
        // instead. Removing the sole element therefore leaves both null.
        Node* n = ToNode(pos);
        (n->prev ? n->prev->next : m_head) = n->next;
        (n->next ? n->next->prev : m_tail) = n->prev;
        delete n;
        --m_count;
    }

    // A NULL pos inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, T value)
    {
        Node* at = ToNode(pos);
        if (at == nullptr)
            at = m_head;
        // The new node goes between at->prev and at. In an empty list at stays null, so both links
        // are null and the node becomes head and tail at once, which is how AddHead works on an
        // empty list.
        Node* n = new Node{value, at ? at->prev : nullptr, at};
        (n->prev ? n->prev->next : m_head) = n;
        (at ? at->prev : m_tail) = n;
        ++m_count;
        return ToPosition(n);
    }

    POSITION InsertAfter(POSITION pos, T value)
    {
        Node* at = ToNode(pos);
        if (at == nullptr)
            at = m_tail;
        // Mirror of InsertBefore: adding C after the tail B of A, B gives C prev B and next null,
        // so m_tail becomes C and B's next becomes C.
        Node* n = new Node{value, at, at ? at->next : nullptr};
        (n->next ? n->next->prev : m_tail) = n;
        (at ? at->next : m_head) = n;
        ++m_count;
        return ToPosition(n);
    }

    // The first element equal to value after startAfter (NULL: from the head).
    POSITION Find(T value, POSITION startAfter = nullptr) const
    {
        // The search begins one past startAfter, so passing back the last result finds the next
        // equal element instead of the same one.
        Node* n = startAfter ? ToNode(startAfter)->next : m_head;
        for (; n != nullptr; n = n->next)
            if (n->value == value)
                return ToPosition(n);
        return nullptr;
    }

    POSITION FindIndex(INT_PTR index) const
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        // Walks from the head, so the cost grows with index: index 2 takes two steps and gives the
        // third element.
        Node* n = m_head;
        while (index-- > 0)
            n = n->next;
        return ToPosition(n);
    }

private:
    struct Node
    {
        T value;
        Node* prev;
        Node* next;
    };

    static POSITION ToPosition(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* ToNode(POSITION pos) { return reinterpret_cast<Node*>(pos); }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
};

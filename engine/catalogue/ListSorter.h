// Sorts a doubly linked list of fixed-size records addressed by index, in
// place. An iterative quicksort runs over a temporary array of the list's
// indices; every swap of two array entries swaps the two records in the list
// as well, so that the list's order equals the array's order at every moment
// and only the new head (and tail) has to be stored by the list's owner.
//
// The sorter's state lives in the object, one per sort, so two threads may
// sort at once. The range stack is 64 entries: the larger part of each
// partition is deferred and the smaller one sorted first, so the stack never
// holds more than log2 of the record count.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>

// Where a list's records and their links are: record i starts at
// base + i * stride; its next and previous indices (-1 = none) are i32 at the
// given offsets.
struct LinkedRecords
{
    void* base = nullptr;
    size_t stride = 0;
    size_t nextOffset = 0;
    size_t prevOffset = 4;

    int32_t& Next(int record) const { return Link(record, nextOffset); }
    int32_t& Prev(int record) const { return Link(record, prevOffset); }

private:
    int32_t& Link(int record, size_t offset) const
    {
        return *reinterpret_cast<int32_t*>(static_cast<unsigned char*>(base) +
                                           static_cast<size_t>(record) * stride + offset);
    }
};

class CListSorter
{
public:
    // less(a, b): record a sorts before record b.
    using LessFn = std::function<bool(int a, int b)>;

    CListSorter(const LinkedRecords& records, LessFn less);
    CListSorter(const CListSorter&) = delete;
    CListSorter& operator=(const CListSorter&) = delete;

    // Sorts the list that starts at head and returns its new head (head itself
    // when the list has fewer than two records or the index array cannot be
    // had). tail, when given, receives the new last record.
    int Sort(int head, int* tail = nullptr);

private:
    void SortIndexRange(int low, int high);
    void Swap(int p, int q);

    LinkedRecords m_records;
    LessFn m_less;
    int32_t* m_index = nullptr;
};

// Sorts a sibling list and, below it, every child list of every node:
// firstChildOffset locates a node's first child (i32). Returns the new head;
// each node's first child is stored anew.
int SortSiblingLists(const LinkedRecords& records, size_t firstChildOffset, int head,
                     const CListSorter::LessFn& less);

/*
 * Sorts linked records by changing their links while the records themselves stay where they are.
 * Sort gathers the indices into a temporary array, SortIndexRange partitions that array with the
 * caller's comparison, and each exchange goes through Swap, which updates links and array
 * together. SortSiblingLists repeats this for a whole tree, storing each new head in the parent
 * node.
 */
#include "engine/catalogue/ListSorter.h"

#include "engine/catalogue/BlockAlloc.h"

#include <utility>

CListSorter::CListSorter(const LinkedRecords& records, LessFn less)
    : m_records(records), m_less(std::move(less))
{
}

int CListSorter::Sort(int head, int* tail)
{
    int count = 0;
    int last = head;
    for (int r = head; r != -1; r = m_records.Next(r)) {
        last = r;
        ++count;
    }
    // Set before the early returns, so the caller has a valid tail even when nothing gets sorted;
    // an empty list gives -1.
    if (tail)
        *tail = last;
    if (count < 2)
        return head;

    HGLOBAL block = nullptr;
    // Without memory the list keeps its old order and stays intact.
    if (AllocGlobalBlock(&block, static_cast<size_t>(count) * sizeof(int32_t)) != 0)
        return head;
    m_index = static_cast<int32_t*>(GlobalLock(block));
    if (m_index == nullptr) {
        FreeGlobalBlock(&block);
        return head;
    }
    int n = 0;
    for (int r = head; r != -1; r = m_records.Next(r))
        m_index[n++] = r;

    SortIndexRange(0, count - 1);

    head = m_index[0];
    if (tail)
        *tail = m_index[count - 1];
    GlobalUnlock(block);
    FreeGlobalBlock(&block);
    m_index = nullptr;
    return head;
}

void CListSorter::SortIndexRange(int low, int high)
{
    if (low >= high)
        return;
    struct Range { int low, high; };
    Range stack[64];
    int depth = 0;
    stack[depth++] = {low, high};
    while (depth > 0) {
        Range range = stack[--depth];
        int lo = range.low;
        int hi = range.high;
        while (lo < hi) {
            // The pivot is held as a record index, not an array position, so it stays the same
            // record when swaps move it.
            const int pivot = m_index[lo + (hi - lo) / 2];
            int i = lo;
            int j = hi;
            do {
                // No bounds check is needed as long as m_less is strict: a record is not less than
                // itself, so the pivot stops the scan.
                while (m_less(m_index[i], pivot))
                    ++i;
                while (m_less(pivot, m_index[j]))
                    --j;
                if (i <= j) {
                    if (i != j)
                        Swap(i, j);
                    ++i;
                    --j;
                }
            } while (i <= j);
            // Defer the larger part, go on with the smaller one.
            if (j - lo < hi - i) {
                if (i < hi)
                    stack[depth++] = {i, hi};
                hi = j;
            } else {
                if (lo < j)
                    stack[depth++] = {lo, j};
                lo = i;
            }
        }
    }
}

void CListSorter::Swap(int p, int q)
{
    // The list's order equals the array's, so a (at p < q) comes before b.
    const int a = m_index[p];
    const int b = m_index[q];
    const LinkedRecords& l = m_records;
    const int beforeA = l.Prev(a);
    const int afterB = l.Next(b);
    // Neighbours need their own case, because the general one would link a record to itself.
    if (l.Next(a) == b) {
        l.Next(b) = a;
        l.Prev(a) = b;
    } else {
        const int afterA = l.Next(a);
        const int beforeB = l.Prev(b);
        l.Next(b) = afterA;
        l.Prev(afterA) = b;
        l.Prev(a) = beforeB;
        l.Next(beforeB) = a;
    }
    l.Prev(b) = beforeA;
    // -1 marks an end of the list, where there is no neighbour to update; Sort reports the new
    // head and tail afterwards.
    if (beforeA != -1)
        l.Next(beforeA) = b;
    l.Next(a) = afterB;
    if (afterB != -1)
        l.Prev(afterB) = a;
    m_index[p] = b;
    m_index[q] = a;
}

int SortSiblingLists(const LinkedRecords& records, size_t firstChildOffset, int head,
                     const CListSorter::LessFn& less)
{
    CListSorter sorter(records, less);
    head = sorter.Sort(head);
    // Runs after this level has its final links; the recursion is as deep as the tree.
    for (int node = head; node != -1; node = records.Next(node)) {
        auto* firstChild = reinterpret_cast<int32_t*>(
            static_cast<unsigned char*>(records.base) + static_cast<size_t>(node) * records.stride +
            firstChildOffset);
        if (*firstChild != -1)
            *firstChild = SortSiblingLists(records, firstChildOffset, *firstChild, less);
    }
    return head;
}

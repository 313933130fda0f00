/*
 * Keeps list rows as records in one growing memory block, linked by index. Each record is either
 * on the row list or on the free list, and both use the same links. Add takes a record from the
 * free list and Remove gives it back, while Reserve grows the block ahead so that a run of Adds
 * cannot fail halfway. Sorting and numbering are separate steps: NumberRows has to run after a
 * change of order for the row fields to match.
 */
#include "views/DisplayRecordBlock.h"

#include "engine/catalogue/ItemKind.h"
#include "win32/LockedBlock.h"

#include <climits>
#include <cstddef>
#include <cstring>

namespace
{
// The records a block may hold: its byte size stays within an int.
constexpr int kMaxRecords = INT_MAX / static_cast<int>(sizeof(DisplayRecord));
}

CDisplayRecordBlock::~CDisplayRecordBlock()
{
    FreeLockedBlock(m_hBlock);
}

int CDisplayRecordBlock::Add(int key, int behind, int kind)
{
    FreeList<DisplayRecord> free{m_hBlock, m_pRecords, m_nNext, m_nCapacity, m_nFreeHead, m_nFreeTail, kGrowthStep};
    bool grew = false;
    // Equal ends mean that the free list is empty or holds one record, and in both cases the take
    // has to grow the block. The limit is tested by subtraction, so the sum cannot overflow.
    if (m_nFreeHead == m_nFreeTail && m_nCapacity > kMaxRecords - kGrowthStep)
        return -1;
    const int index = free.Take(grew);
    if (index < 0)
        return -1;
    // Fetched only after Take, since a growth may move the block.
    DisplayRecord& r = m_pRecords[index];
    std::memset(&r, 0, sizeof r);
    r.key = key;
    r.kind = static_cast<uint8_t>(kind);
    r.row = -1;
    r.prev = behind;
    // The new record's own links are set first, while the record behind still names its old
    // follower.
    r.next = behind == -1 ? m_nHead : m_pRecords[behind].next;
    if (r.next != -1)
        m_pRecords[r.next].prev = index;
    else
        m_nTail = index;
    if (behind != -1)
        m_pRecords[behind].next = index;
    else
        m_nHead = index;
    ++m_nCount;
    return index;
}

int CDisplayRecordBlock::Remove(int index)
{
    DisplayRecord& r = m_pRecords[index];
    // Saved now, because the free list reuses the next link once the record is given back.
    const int following = r.next;
    if (r.prev != -1)
        m_pRecords[r.prev].next = r.next;
    else
        m_nHead = r.next;
    if (r.next != -1)
        m_pRecords[r.next].prev = r.prev;
    else
        m_nTail = r.prev;
    r.flags = 0;
    r.row = -1;
    FreeList<DisplayRecord> free{m_hBlock, m_pRecords, m_nNext, m_nCapacity, m_nFreeHead, m_nFreeTail, kGrowthStep};
    free.Give(index);
    --m_nCount;
    return following;
}

int CDisplayRecordBlock::FreeWithoutGrowth() const
{
    // A take needs one free record besides the one it takes.
    int length = 0;
    // Walks the whole free list, so the cost grows with the number of free records.
    for (int i = m_nFreeHead; i != -1; i = m_pRecords[i].next)
        ++length;
    return length > 0 ? length - 1 : 0;
}

bool CDisplayRecordBlock::Reserve(int count)
{
    const int missing = count - FreeWithoutGrowth();
    if (missing <= 0)
        return true;
    // Whole steps, one record more at the first growth, which also makes
    // index 0 the first free record.
    const long long steps = (static_cast<long long>(missing) + kGrowthStep) / kGrowthStep;
    const long long entries = steps * kGrowthStep;
    if (entries > kMaxRecords - m_nCapacity)
        return false;
    FreeList<DisplayRecord> free{m_hBlock, m_pRecords, m_nNext, m_nCapacity, m_nFreeHead, m_nFreeTail, kGrowthStep};
    return free.Grow(static_cast<int>(entries));
}

bool CDisplayRecordBlock::ClearForRefill(int count)
{
    // The room is taken before the old rows go, so a failure keeps them.
    if (!Reserve(count))
        return false;
    // Remove moves the head on to the next record, so this ends with an empty list and the block
    // still allocated.
    while (m_nHead != -1)
        Remove(m_nHead);
    return true;
}

void CDisplayRecordBlock::Reset()
{
    FreeLockedBlock(m_hBlock);
    m_pRecords = nullptr;
    m_nCapacity = 0;
    // These are the initial member values again, so the object can be filled anew.
    m_nNext = 1;
    m_nFreeHead = m_nFreeTail = -1;
    m_nHead = m_nTail = -1;
    m_nCount = 0;
}

std::vector<int> CDisplayRecordBlock::Order() const
{
    std::vector<int> order;
    order.reserve(static_cast<size_t>(m_nCount));
    for (int i = m_nHead; i != -1; i = m_pRecords[i].next)
        order.push_back(i);
    return order;
}

// The kind is compared as well, because a folder and another row may carry the same key.
int CDisplayRecordBlock::Find(int key, bool folderRow) const
{
    for (int i = m_nHead; i != -1; i = m_pRecords[i].next)
        if (m_pRecords[i].key == key && (m_pRecords[i].kind == IK_FOLDER) == folderRow)
            return i;
    return -1;
}

int CDisplayRecordBlock::NumberRows()
{
    int row = 0;
    for (int i = m_nHead; i != -1; i = m_pRecords[i].next)
        m_pRecords[i].row = row++;
    return row;
}

void CDisplayRecordBlock::Sort(const CListSorter::LessFn& less)
{
    if (m_nHead == -1)
        return;
    // The sorter gets the offsets of the two links, so it reorders by relinking and the indices
    // held by callers keep naming the same records.
    LinkedRecords records{m_pRecords, sizeof(DisplayRecord), offsetof(DisplayRecord, next),
                          offsetof(DisplayRecord, prev)};
    CListSorter sorter(records, less);
    // The sorter reports the new last record through this variable; Append depends on m_nTail
    // being right.
    int tail = m_nTail;
    m_nHead = sorter.Sort(m_nHead, &tail);
    m_nTail = tail;
}

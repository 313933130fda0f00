// The display records of one list view in a movable global memory block,
// addressed by index (-1 = none). Records are handed out from a free list
// chained through their own links; the block grows by whole steps of 1000
// records, and a growth may move it, so callers keep indices, never
// pointers, across an Add. A block that cannot grow leaves the list as it
// was and says so: Add answers -1, Reserve false.
#pragma once

#include "views/DisplayRecord.h"

#include "engine/catalogue/ListSorter.h"

#include <windows.h>

#include <vector>

class CDisplayRecordBlock
{
public:
    static constexpr int kGrowthStep = 1000;

    CDisplayRecordBlock() = default;
    ~CDisplayRecordBlock();
    CDisplayRecordBlock(const CDisplayRecordBlock&) = delete;
    CDisplayRecordBlock& operator=(const CDisplayRecordBlock&) = delete;

    // A new record linked behind the record behind (-1: at the front) with
    // row -1 and no flags; -1 when the block cannot grow.
    int Add(int key, int behind, int kind);
    int Append(int key, int kind) { return Add(key, m_nTail, kind); }
    // Unlinks the record, puts it on the free list and returns the record
    // that followed it.
    int Remove(int index);
    // Room for count more records without a growth that could fail; false
    // (nothing changed) when the block cannot take them.
    bool Reserve(int count);
    // Empties the list and makes room for count new records; false, with
    // the list as it was, when the block cannot take them. A refill thus
    // either lists everything or keeps the old rows.
    bool ClearForRefill(int count);
    // Frees the block: an empty list without records.
    void Reset();

    // The list (in list order) and the records.
    int Head() const { return m_nHead; }
    int Tail() const { return m_nTail; }
    int Count() const { return m_nCount; }
    int Capacity() const { return m_nCapacity; }
    DisplayRecord& operator[](int index) { return m_pRecords[index]; }
    const DisplayRecord& operator[](int index) const { return m_pRecords[index]; }
    std::vector<int> Order() const;

    // The first record of the given key among the folder rows (kind 4) or
    // among the other rows; -1 when there is none.
    int Find(int key, bool folderRow) const;
    // Numbers the rows 0, 1, ... in list order; returns their count.
    int NumberRows();

    // Sorts the list with less over record indices.
    void Sort(const CListSorter::LessFn& less);

private:
    // Free records that can be taken without a growth.
    int FreeWithoutGrowth() const;

    HGLOBAL m_hBlock = nullptr;
    DisplayRecord* m_pRecords = nullptr;
    int m_nCapacity = 0;
    int m_nNext = 1;        // next index never handed out
    int m_nFreeHead = -1;
    int m_nFreeTail = -1;
    int m_nHead = -1;
    int m_nTail = -1;
    int m_nCount = 0;
};

// The movable global memory blocks behind the program's record tables (the
// catalogue's folders, files and names, an archive's members, source records
// and names): kept locked while in use, grown by fixed steps, records handed
// out from a free list chained through their own next/prev links.
#pragma once

#include <windows.h>

#include <cstddef>

// Resizes a movable block, keeping it locked; on failure the old block stays
// (locked again), the asterisk beep sounds and false is returned.
template <typename T>
bool ResizeLockedBlock(HGLOBAL& handle, T*& pointer, size_t bytes)
{
    if (handle != nullptr)
        GlobalUnlock(handle);
    HGLOBAL resized = handle ? GlobalReAlloc(handle, bytes, GMEM_MOVEABLE) : GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (resized == nullptr) {
        if (handle != nullptr)
            pointer = static_cast<T*>(GlobalLock(handle));
        MessageBeep(MB_ICONASTERISK);
        return false;
    }
    handle = resized;
    pointer = static_cast<T*>(GlobalLock(handle));
    return pointer != nullptr;
}

inline void FreeLockedBlock(HGLOBAL& handle)
{
    if (handle != nullptr) {
        GlobalUnlock(handle);
        GlobalFree(handle);
        handle = nullptr;
    }
}

// The free list of one record block. Growth happens when one entry (or none)
// is left, so the last free entry is never handed out without growing first.
template <typename Record>
struct FreeList
{
    HGLOBAL& handle;
    Record*& records;
    int& next;
    int& capacity;
    int& head;
    int& tail;
    int step;

    // Room for entries more records in one growth, of which entries - 1
    // new indices join the free list (all of them at the first growth,
    // which also sets up index 0). False when the block cannot grow.
    bool Grow(int entries)
    {
        if (!ResizeLockedBlock(handle, records, static_cast<size_t>(capacity + entries) * sizeof(Record)))
            return false;
        capacity += entries;
        if (head == -1) {
            head = tail = 0;
            records[0].next = records[0].prev = -1;
        }
        for (int i = 1; i < entries; ++i) {
            int entry = next++;
            records[entry].prev = tail;
            records[entry].next = -1;
            records[tail].next = entry;
            tail = entry;
        }
        return true;
    }

    // Takes the head entry, growing first when needed; -1 when the block
    // cannot grow. grew tells whether the block may have moved.
    int Take(bool& grew)
    {
        grew = false;
        if (head == tail) {
            if (!Grow(step))
                return -1;
            grew = true;
        }
        int entry = head;
        head = records[entry].next;
        records[head].prev = -1;
        return entry;
    }

    // Puts an entry back at the head.
    void Give(int entry)
    {
        records[entry].prev = -1;
        records[entry].next = head;
        if (head != -1)
            records[head].prev = entry;
        head = entry;
        if (tail == -1)
            tail = entry;
    }
};

/*
 * Keeps a linked list of the present drives and answers lookups from it. A refresh merges the
 * current drives into the list in place, so records of drives that remain keep their address. The
 * lookups read g_pDriveList alone and find nothing until a refresh has filled it. Records and root
 * texts live in one private heap.
 */
#include "engine/catalogue/DriveList.h"

DriveEntry* g_pDriveList = nullptr;

namespace
{
HANDLE g_hDriveHeap = nullptr;
char* g_pDriveTexts = nullptr;
}

int RefreshDriveList(DriveEntry*& head)
{
    if (g_hDriveHeap == nullptr)
        g_hDriveHeap = HeapCreate(0, 0, 0);
    if (g_hDriveHeap == nullptr)
        return -1;
    // Records point into this buffer with root, which is why the loop below sets root anew even
    // for drives already listed.
    if (g_pDriveTexts != nullptr) {
        HeapFree(g_hDriveHeap, 0, g_pDriveTexts);
        g_pDriveTexts = nullptr;
    }
    DWORD length = GetLogicalDriveStringsA(0, nullptr);
    if (length == 0)
        return -1;
    g_pDriveTexts = static_cast<char*>(HeapAlloc(g_hDriveHeap, HEAP_ZERO_MEMORY, length + 1));
    if (g_pDriveTexts == nullptr)
        return -2;
    DWORD filled = GetLogicalDriveStringsA(length, g_pDriveTexts);
    if (filled == 0 || filled > length)
        return -3;

    DWORD mask = GetLogicalDrives();
    const char* text = g_pDriveTexts;
    // link addresses the pointer that leads to the current record, be it head or a next field, so
    // inserting or removing the first record needs no special case.
    DriveEntry** link = &head;
    int count = 0;
    for (int drive = 0; drive < 26; ++drive) {
        const char letter = static_cast<char>('a' + drive);
        while (*link && (*link)->letter < letter)
            link = &(*link)->next;
        DriveEntry* entry = *link && (*link)->letter == letter ? *link : nullptr;
        // Bit 0 stands for A, so a mask of binary 1100 keeps C and D and gives a count of 2.
        if (!(mask & (1u << drive))) {
            if (entry) {
                *link = entry->next;
                HeapFree(g_hDriveHeap, 0, entry);
            }
            continue;
        }
        if (entry == nullptr) {
            entry = static_cast<DriveEntry*>(HeapAlloc(g_hDriveHeap, HEAP_ZERO_MEMORY, sizeof(DriveEntry)));
            if (entry == nullptr)
                return -4;
            entry->letter = letter;
            entry->drive = static_cast<unsigned short>(drive);
            entry->next = *link;
            *link = entry;
        }
        // The texts come in letter order, one per present drive.
        char root[4] = {static_cast<char>('A' + drive), ':', '\\', 0};
        entry->type = GetDriveTypeA(root);
        // An empty text marks the end of the buffer; root is then null and text stays put.
        entry->root = *text ? text : nullptr;
        if (*text)
            text += lstrlenA(text) + 1;
        ++count;
    }
    return count;
}

const DriveEntry* FindDriveEntry(int drive)
{
    for (const DriveEntry* e = g_pDriveList; e; e = e->next)
        if (e->drive == drive)
            return e;
    return nullptr;
}

int GetDriveIconOffset(int drive)
{
    const DriveEntry* entry = FindDriveEntry(drive);
    switch (entry ? entry->type : 0) {
    case DRIVE_REMOVABLE: return 520;
    case DRIVE_FIXED: return 580;
    case DRIVE_CDROM: return 640;
    case DRIVE_REMOTE: return 700;
    default: return 0xFFFF;
    }
}

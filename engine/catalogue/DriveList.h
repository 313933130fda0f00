// The drive list: one record per drive letter present, in letter order, in a
// private heap of the program made on first use.
#pragma once

#include <windows.h>

struct DriveEntry
{
    char letter;          // lower case
    unsigned short drive; // letter - 'a'
    const char* root;     // the drive's root text in the buffer GetLogicalDriveStrings filled
    UINT type;            // GetDriveType of the root
    DriveEntry* next;
};

// The program's drive list.
extern DriveEntry* g_pDriveList;

// Brings the list at head up to date with the drives present; returns their
// number, or -1 when the heap or the drive texts cannot be had, -2 no memory
// for the texts, -3 the texts grew between the two calls, -4 no memory for a
// record.
int RefreshDriveList(DriveEntry*& head);

// The drive's record in the program's list, or nullptr.
const DriveEntry* FindDriveEntry(int drive);

// The drive's icon in the small-icon strip in the low 16 bits: removable 520,
// fixed 580, CD-ROM 640, remote 700; 0xFFFF there when the drive is not in
// the list or of another type.
int GetDriveIconOffset(int drive);

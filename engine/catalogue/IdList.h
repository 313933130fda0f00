// Thin functions over the shell's item-ID lists: a sequence of items, each
// beginning with its own 16-bit byte count (the count included), ended by a
// 16-bit zero. Returned lists belong to the caller, who frees them with the
// shell's allocator (CoTaskMemFree); returned folders are released by the
// caller. Failures give null or 0 and show nothing.
#pragma once

#include <windows.h>
#include <shlobj.h>

// The item behind this one; null for null.
LPITEMIDLIST NextPidlItem(LPCITEMIDLIST item);
// Total size in bytes including the 2-byte terminator; 0 for null.
UINT GetIdListSize(LPCITEMIDLIST list);
// The item-ID list of a path, parsed by the desktop folder; null when the
// path does not exist.
LPITEMIDLIST PathToIdList(const char* path);
// The IShellFolder of a folder's item-ID list, or null.
IShellFolder* BindToFolder(LPCITEMIDLIST list);
// The item-ID list of a name relative to the folder, or null.
LPITEMIDLIST ParseNameInFolder(IShellFolder* folder, const char* name);
// 1 and the item's display name (SHGDN_ flags) in the buffer, terminated;
// 0 when the call fails or gives a kind of name that is not known. A null
// folder means the desktop folder.
int GetShellDisplayName(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags, char* buffer, int size);

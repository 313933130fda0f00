/*
 * Converts between paths, names and the shell's item-ID lists, and opens folders from such lists.
 * Path and name parsing both go through ParseIn, which differs only in the folder it is given.
 * Interfaces needed just during a call are held in ComRef, which releases them on each way out.
 */
#include "engine/catalogue/IdList.h"

#include "engine/catalogue/WideText.h"
#include "win32/ComRef.h"

#include <string>

namespace
{
LPITEMIDLIST ParseIn(IShellFolder* folder, const char* name)
{
    std::wstring wide = WidenAnsi(name);
    LPITEMIDLIST list = nullptr;
    ULONG eaten = 0;
    if (wide.empty() || FAILED(folder->ParseDisplayName(nullptr, nullptr, wide.data(), &eaten, &list, nullptr)))
        return nullptr;
    return list;
}
}

// At the terminator the count is 0 and the same address comes back, so a loop must test cb before
// stepping, as GetIdListSize does.
LPITEMIDLIST NextPidlItem(LPCITEMIDLIST item)
{
    if (item == nullptr)
        return nullptr;
    return reinterpret_cast<LPITEMIDLIST>(const_cast<BYTE*>(reinterpret_cast<const BYTE*>(item)) + item->mkid.cb);
}

UINT GetIdListSize(LPCITEMIDLIST list)
{
    if (list == nullptr)
        return 0;
    // Starts with the terminator: items of 20 and 30 bytes give 52.
    UINT size = sizeof(USHORT);
    for (LPCITEMIDLIST item = list; item->mkid.cb != 0; item = NextPidlItem(item))
        size += item->mkid.cb;
    return size;
}

LPITEMIDLIST PathToIdList(const char* path)
{
    ComRef<IShellFolder> desktop;
    if (path == nullptr || FAILED(SHGetDesktopFolder(desktop.Out())))
        return nullptr;
    LPITEMIDLIST list = ParseIn(desktop.Get(), path);
    if (list == nullptr)
        OutputDebugStringA("PathToIdList() failed\n");
    return list;
}

IShellFolder* BindToFolder(LPCITEMIDLIST list)
{
    ComRef<IShellFolder> desktop;
    ComRef<IShellFolder> folder;
    if (list == nullptr || FAILED(SHGetDesktopFolder(desktop.Out())) ||
        FAILED(desktop->BindToObject(list, nullptr, IID_IShellFolder, folder.OutVoid())))
        return nullptr;
    // Detach hands the reference to the caller; otherwise ComRef would release the folder on
    // return.
    return folder.Detach();
}

LPITEMIDLIST ParseNameInFolder(IShellFolder* folder, const char* name)
{
    return folder && name ? ParseIn(folder, name) : nullptr;
}

int GetShellDisplayName(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0 || item == nullptr)
        return 0;
    ComRef<IShellFolder> desktop;
    if (folder == nullptr) {
        if (FAILED(SHGetDesktopFolder(desktop.Out())))
            return 0;
        // Borrowed from desktop, which must live until the name has been fetched.
        folder = desktop.Get();
    }
    STRRET name = {};
    if (FAILED(folder->GetDisplayNameOf(item, flags, &name)))
        return 0;
    switch (name.uType) {
    case STRRET_WSTR: {
        int written = WideCharToMultiByte(CP_ACP, 0, name.pOleStr, -1, buffer, size, nullptr, nullptr);
        // A buffer that is too small gives 0 and perhaps no terminator, so one is forced and the
        // cut name still counts as success.
        if (written == 0)
            buffer[size - 1] = 0;
        // The shell allocated this string, and the receiver has to free it.
        CoTaskMemFree(name.pOleStr);
        return 1;
    }
    case STRRET_OFFSET:
        // The offset counts from the start of the item itself.
        lstrcpynA(buffer, reinterpret_cast<const char*>(item) + name.uOffset, size);
        return 1;
    case STRRET_CSTR:
        lstrcpynA(buffer, name.cStr, size);
        return 1;
    default:
        return 0;
    }
}

// The tool bars' system-colour loader, which the bitmap buttons call, for
// this suite until that loader is part of the controls library: the same
// mapping of black, greys and white (the buttons' pictures have no teal),
// through the program's shared-bitmap maker. Only the buttons' form
// (without the white flag) is needed.
#include "app/controls/SysColorLoader.h"

#include "app/SysColorBitmap.h"

HBITMAP LoadSysColorBitmap(HINSTANCE module, const char* resource, BOOL white)
{
    if (white)
        return nullptr;
    HRSRC found = ::FindResourceA(module, resource, reinterpret_cast<LPCSTR>(RT_BITMAP));
    HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        return nullptr;
    return MakeSysColorBitmap(bytes, ::SizeofResource(module, found), false, CurrentSysColors());
}

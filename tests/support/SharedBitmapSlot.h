// A bitmap resource of the program put into a slot of the shared bitmaps
// (g_hSharedBitmaps) for a test's lifetime, as start-up would load it; the
// slot's earlier bitmap comes back at the end. Header only: it needs the
// controls' bitmap loader, which the test support does not link.
#pragma once

#include "app/base/ProgramGlobals.h"
#include "app/controls/SysColorBitmap.h"

#include <windows.h>

#include <cstddef>

class SharedBitmapSlot
{
public:
    SharedBitmapSlot(size_t slot, int resourceId) : m_slot(slot), m_previous(g_hSharedBitmaps[slot])
    {
        HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(resourceId), reinterpret_cast<LPCSTR>(RT_BITMAP));
        const void* bytes = found ? ::LockResource(::LoadResource(nullptr, found)) : nullptr;
        m_strip =
            bytes ? MakeSysColorBitmap(bytes, ::SizeofResource(nullptr, found), false, CurrentSysColors()) : nullptr;
        g_hSharedBitmaps[slot] = m_strip;
    }
    ~SharedBitmapSlot()
    {
        g_hSharedBitmaps[m_slot] = m_previous;
        if (m_strip)
            ::DeleteObject(m_strip);
    }
    SharedBitmapSlot(const SharedBitmapSlot&) = delete;
    SharedBitmapSlot& operator=(const SharedBitmapSlot&) = delete;

    HBITMAP m_strip = nullptr;

private:
    size_t m_slot;
    HBITMAP m_previous;
};

/*
 * Copies one icon out of the shared strip through a temporary memory context, and draws nothing if
 * either is missing.
 */
#include "app/controls/SmallIcon.h"

#include "app/base/ProgramGlobals.h"

namespace
{
// The strip's slot in start-up's order of the shared bitmaps.
constexpr size_t kSmallIconSlot = 2;
}

void DrawSmallIcon(HDC dc, int x, int y, int offset)
{
    HBITMAP strip = g_hSharedBitmaps[kSmallIconSlot];
    if (strip == nullptr)
        return;
    HDC memory = ::CreateCompatibleDC(dc);
    if (memory == nullptr)
        return;
    // The strip is selected out again before the context is deleted.
    HGDIOBJ old = ::SelectObject(memory, strip);
    ::BitBlt(dc, x, y, kSmallIconWidth, kSmallIconHeight, memory, offset, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}

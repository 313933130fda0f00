/*
 * Converts a window corner to an offset and back, treating the horizontal and vertical axes alike.
 */
#include "app/SavedOffset.h"

namespace
{
int PlaceOnAxis(int referenceStart, int offset, int length, int workStart, int workEnd)
{
    const int wanted = referenceStart + offset;
    if (wanted < workStart)
        return workStart;
    // With a work area of 0 to 1000 and a length of 300, a wanted start of 800 would end at 1100,
    // so 700 is returned.
    if (wanted + length > workEnd)
        return workEnd - length;
    return wanted;
}
}

POINT SavedOffset(const RECT& window, const RECT& reference)
{
    return {window.left - reference.left, window.top - reference.top};
}

POINT PositionAtOffset(POINT offset, SIZE window, const RECT& reference, const RECT& work)
{
    return {PlaceOnAxis(reference.left, offset.x, window.cx, work.left, work.right),
            PlaceOnAxis(reference.top, offset.y, window.cy, work.top, work.bottom)};
}

/*
 * Holds the program-wide press state and decides when an armed press becomes a drag.
 */
#include "views/ViewDragState.h"

#include <cstdlib>

std::uint8_t ViewDragState = viewDragIdle;
POINT ViewDragPressPoint = {};

bool DragThresholdPassed(POINT press, POINT point)
{
    return std::abs(point.x - press.x) >= kDragStartDistance || std::abs(point.y - press.y) >= kDragStartDistance;
}

// The press and drag state of the view that holds the mouse: one byte for
// the whole program (only one view can hold the mouse at a time), with the
// press point of an armed drag beside it.
#pragma once

#include <windows.h>

#include <cstdint>

enum ViewDragStateCode : std::uint8_t
{
    viewDragIdle = 0,
    viewDragTreePress = 1,     // a press in a tree view
    viewDragSweep = 2,         // a sweep selection in a file view
    viewDragLeftArmed = 8,     // a left drag armed on a selected label
    viewDragRightArmed = 9,
    viewDragListTreePress = 10,
};

extern std::uint8_t ViewDragState;
// Client coordinates of the press that armed the drag.
extern POINT ViewDragPressPoint;

// An armed drag starts once the mouse is 3 pixels or more from the press
// point on either axis, so that a click with a tremor stays a click.
constexpr int kDragStartDistance = 3;
bool DragThresholdPassed(POINT press, POINT point);

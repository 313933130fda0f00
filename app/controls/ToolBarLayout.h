// Layout of the self-drawn bars as plain functions over their items, so that
// the bars only turn rectangles into drawing and the tests check the
// arithmetic without a window.
//
// A self-drawn tool bar lays its items out in one row from the inside left
// (the client area less the bar's insets): a button is as long as the
// button width, a separator as its own width, and neighbours overlap by the
// shared border. The header bar's panes each have their own size and share
// a one-pixel line; the line belongs to the pane on its left.
#pragma once

#include <windows.h>

#include <span>

// One item of a self-drawn tool bar: a separator keeps its width in image.
struct ToolItem
{
    UINT id = 0;
    UINT style = 0;
    int image = 0;
};

// The centred borders of a bar of height with buttons of buttonHeight;
// borderLines is the height the bar's border lines take.
struct BarBorders
{
    int top = 0;
    int bottom = 0;
};
BarBorders CenteredBorders(int height, int borderLines, int buttonHeight);

// Length of one item along the bar.
int ToolItemLength(const ToolItem& item, int buttonWidth);

// Start of item index along the bar, from the inside start.
int ToolItemStart(std::span<const ToolItem> items, int index, int insideStart, int buttonWidth, int sharedBorder);

// The button under the point (x along the bar, y across it), or -1: y from
// the inside top to below it plus the button height; a point only a
// separator covers hits nothing.
int HitTestToolItems(std::span<const ToolItem> items, int insideLeft, int insideTop, SIZE button, int sharedBorder,
                     POINT point);

// Length of the items along the bar when not stretched, without insets.
int ToolItemsLength(std::span<const ToolItem> items, int buttonWidth, int sharedBorder);

// Start of pane index: the panes start at left (inside left less the scroll
// offset) and each next one at the end of the last less 1.
int PaneStart(std::span<const SIZE> panes, int index, int left);

// The pane under the point, or -1: y from the inside top to below it plus
// the first pane's height; pane i covers its start to start + width - 1.
int HitTestPanes(std::span<const SIZE> panes, int left, int insideTop, POINT point);

// Width of the separator before the last button that pins that button 8
// pixels from the client's right edge; never below 0.
int PinningSeparatorWidth(int clientRight, int lastButtonWidth, int separatorLeft);

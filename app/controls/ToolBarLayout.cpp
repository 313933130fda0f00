/*
 * Works out where the items or panes of a bar lie and which of them a point falls on. Starts,
 * lengths and hit tests step along the bar in the same way, by an item's length less the overlap,
 * so their results agree when callers pass the same measures.
 */
#include "app/controls/ToolBarLayout.h"

#include "framework/BarStyles.h"

#include <algorithm>

BarBorders CenteredBorders(int height, int borderLines, int buttonHeight)
{
    const int rest = height - borderLines - buttonHeight;
    // An odd pixel goes below: a rest of 5 gives 2 and 3. A negative rest goes wholly above, so -3
    // gives -3 and 0.
    BarBorders borders{rest / 2, rest - rest / 2};
    if (borders.bottom < 0)
        borders = {rest, 0};
    return borders;
}

int ToolItemLength(const ToolItem& item, int buttonWidth)
{
    return (item.style & TBBS_SEPARATOR) ? item.image : buttonWidth;
}

int ToolItemStart(std::span<const ToolItem> items, int index, int insideStart, int buttonWidth, int sharedBorder)
{
    int start = insideStart;
    for (int i = 0; i < index && i < static_cast<int>(items.size()); ++i)
        start += ToolItemLength(items[i], buttonWidth) - sharedBorder;
    return start;
}

int HitTestToolItems(std::span<const ToolItem> items, int insideLeft, int insideTop, SIZE button, int sharedBorder,
                     POINT point)
{
    if (point.y < insideTop || point.y >= insideTop + button.cy)
        return -1;
    int start = insideLeft;
    for (size_t i = 0; i < items.size() && start <= point.x; ++i) {
        const int length = ToolItemLength(items[i], button.cx);
        // On a shared border the earlier button wins, but a separator lets the walk go on to the
        // button overlapping it.
        if (point.x < start + length && !(items[i].style & TBBS_SEPARATOR))
            return static_cast<int>(i);
        start += length - sharedBorder;
    }
    return -1;
}

int ToolItemsLength(std::span<const ToolItem> items, int buttonWidth, int sharedBorder)
{
    // Starting with one border makes up for the last item, which overlaps nothing: two buttons of
    // 24 sharing 1 give 1 + 23 + 23 = 47.
    int length = sharedBorder;
    for (const ToolItem& item : items)
        length += ToolItemLength(item, buttonWidth) - sharedBorder;
    return length;
}

int PaneStart(std::span<const SIZE> panes, int index, int left)
{
    int start = left;
    for (int i = 0; i < index && i < static_cast<int>(panes.size()); ++i)
        start += panes[i].cx - 1;
    return start;
}

int HitTestPanes(std::span<const SIZE> panes, int left, int insideTop, POINT point)
{
    if (panes.empty() || point.y < insideTop || point.y >= insideTop + panes[0].cy)
        return -1;
    int start = left;
    for (size_t i = 0; i < panes.size(); ++i) {
        if (point.x >= start && point.x <= start + panes[i].cx - 1)
            return static_cast<int>(i);
        start += panes[i].cx - 1;
    }
    return -1;
}

int PinningSeparatorWidth(int clientRight, int lastButtonWidth, int separatorLeft)
{
    return std::max(0, clientRight - lastButtonWidth - 8 - separatorLeft);
}

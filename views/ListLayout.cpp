#include "views/ListLayout.h"

#include <algorithm>

ListMetrics MeasureListFont(int averageCharWidth, int height, int externalLeading)
{
    ListMetrics m;
    m.unit = std::max(1, averageCharWidth * 3 / 2);
    m.rowHeight = height + externalLeading;
    if (m.rowHeight <= 16)
        m.rowHeight = 17;
    m.iconOffset = (m.rowHeight - 17) / 2;
    return m;
}

ScrollState ComputeScrollRanges(const ScrollInput& in)
{
    const int rowHeight = std::max(1, in.rowHeight);
    const int unit = std::max(1, in.unit);
    ScrollState s;
    s.visibleRows = in.clientHeight / rowHeight;
    s.visibleUnits = in.clientWidth / unit;
    const int totalUnits = (std::max(0, in.totalWidth) + unit - 1) / unit;
    s.verticalPos = in.verticalPos;
    s.horizontalPos = in.horizontalPos;
    if (in.rows < s.visibleRows)
        s.verticalPos = 0;
    if (in.rows > s.visibleRows)
        --s.visibleUnits;
    if (totalUnits > s.visibleUnits)
        --s.visibleRows;
    s.verticalRange = std::max(0, in.rows - s.visibleRows + 1);
    s.horizontalRange = std::max(0, totalUnits - s.visibleUnits + 1);
    s.verticalPos = std::clamp(s.verticalPos, 0, s.verticalRange);
    s.horizontalPos = std::clamp(s.horizontalPos, 0, s.horizontalRange);
    return s;
}

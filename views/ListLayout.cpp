/*
 * Turns font measures, client sizes and scroll positions into scroll ranges, row positions and
 * background tile corners by integer arithmetic alone. No window is touched: the functions take
 * plain values and the row block, and return plain values.
 */
#include "views/ListLayout.h"

#include "views/DisplayRecordBlock.h"

#include <algorithm>

ListMetrics MeasureListFont(int averageCharWidth, int height, int externalLeading)
{
    ListMetrics m;
    // Integer division drops the half: a width of 7 gives 10. The floor of 1 keeps the unit usable
    // as a divisor.
    m.unit = std::max(1, averageCharWidth * 3 / 2);
    m.rowHeight = height + externalLeading;
    if (m.rowHeight <= 16)
        m.rowHeight = 17;
    // Never negative, as the row height is at least 17 here; a height of 20 gives 1.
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
    // Rounded up so that a partly filled unit counts: 205 pixels at 10 per unit are 21 units.
    const int totalUnits = (std::max(0, in.totalWidth) + unit - 1) / unit;
    s.verticalPos = in.verticalPos;
    s.horizontalPos = in.horizontalPos;
    if (in.rows < s.visibleRows)
        s.verticalPos = 0;
    // This comes before the width test below, since the unit lost here can be what makes the
    // columns no longer fit.
    if (in.rows > s.visibleRows)
        --s.visibleUnits;
    if (totalUnits > s.visibleUnits)
        --s.visibleRows;
    // The row a horizontal bar took is already off: 30 rows with 10 visible give a range of 21.
    s.verticalRange = std::max(0, in.rows - s.visibleRows + 1);
    s.horizontalRange = std::max(0, totalUnits - s.visibleUnits + 1);
    s.verticalPos = std::clamp(s.verticalPos, 0, s.verticalRange);
    s.horizontalPos = std::clamp(s.horizontalPos, 0, s.horizontalRange);
    return s;
}

std::vector<std::pair<int, int>> PlaceVisibleRows(const CDisplayRecordBlock& rows, int verticalPos, int clientTop,
                                                  int clientBottom, int rowHeight)
{
    std::vector<std::pair<int, int>> placed;
    int i = rows.Head();
    // Compares the numbers of the last layout pass; a position no record carries leaves the result
    // empty.
    while (i != -1 && rows[i].row != verticalPos)
        i = rows[i].next;
    for (int top = clientTop; i != -1 && top < clientBottom; top += std::max(1, rowHeight), i = rows[i].next)
        placed.emplace_back(i, top);
    return placed;
}

namespace
{
constexpr int kTileRowStep = 60;
constexpr int kTileStep = 80;
constexpr int kTileShift = 40;

// The smallest n with n * b >= a, for b > 0.
int CeilDiv(int a, int b)
{
    // Division truncates towards zero, which already rounds a negative quotient up: -70 by 60
    // gives -1.
    return a <= 0 ? -(-a / b) : (a + b - 1) / b;
}
}

std::vector<POINT> BackgroundTiles(int width, int height, int scrollX, int scrollY)
{
    std::vector<POINT> tiles;
    // The first pattern row and column whose tiles reach past 0.
    const int firstRow = CeilDiv(scrollY - kTileHeight + 1, kTileRowStep);
    // With scrollY 100 the first row is 2, at y 20; row 1 would end at -6, above the area.
    for (int r = firstRow; r * kTileRowStep - scrollY < height; ++r) {
        const int y = r * kTileRowStep - scrollY;
        const int shift = (r & 1) ? kTileShift : 0;
        const int firstColumn = CeilDiv(scrollX + shift - kTileWidth + 1, kTileStep);
        for (int c = firstColumn; c * kTileStep - shift - scrollX < width; ++c)
            tiles.push_back(POINT{c * kTileStep - shift - scrollX, y});
    }
    return tiles;
}

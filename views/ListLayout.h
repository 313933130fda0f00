// The measures and scroll ranges of a self-drawn list: the font's unit and
// row height, and what part of the rows and columns fits the client area.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

class CDisplayRecordBlock;

struct ListMetrics
{
    int unit = 1;        // horizontal scroll unit: 3/2 of the average character width
    int rowHeight = 17;  // character height plus external leading, at least 17
    int iconOffset = 0;  // vertical offset of the 15-pixel icons in a row
};

ListMetrics MeasureListFont(int averageCharWidth, int height, int externalLeading);

// Widths used when the font cannot be measured, in units.
constexpr int kFallbackDateUnits = 13;
constexpr int kFallbackTimeUnits = 9;
constexpr int kFallbackRatioUnits = 6;

struct ScrollInput
{
    int clientWidth = 0;
    int clientHeight = 0;
    int rowHeight = 17;
    int unit = 1;
    int rows = 0;
    int totalWidth = 0;  // of a row, in pixels
    int verticalPos = 0;
    int horizontalPos = 0;
};

struct ScrollState
{
    int visibleRows = 0;
    int visibleUnits = 0;
    int verticalRange = 0;
    int horizontalRange = 0;
    int verticalPos = 0;
    int horizontalPos = 0;
};

// A vertical bar takes one unit of width when the rows do not fit; then a
// horizontal bar takes one row when the columns do not fit.
ScrollState ComputeScrollRanges(const ScrollInput& input);

// The rows on screen: from the record laid out at the vertical position,
// one row every rowHeight pixels from clientTop while the row's top is
// above clientBottom. Pairs of record index and row top.
std::vector<std::pair<int, int>> PlaceVisibleRows(const CDisplayRecordBlock& rows, int verticalPos, int clientTop,
                                                  int clientBottom, int rowHeight);

// The archive list's background: the 31 by 34 tile in rows 60 pixels apart
// and 80 pixels apart within a row, every other row shifted 40 pixels
// left, the pattern moving with the scroll offsets (in pixels). The tiles'
// top-left corners that meet the client area of width by height.
constexpr int kTileWidth = 31;
constexpr int kTileHeight = 34;
std::vector<POINT> BackgroundTiles(int width, int height, int scrollX, int scrollY);

// Where a row's pictures and name start, right of its left edge: the file
// list draws its icon and the attribute mark, the member list its status
// icon, the file icon and the encryption mark.
struct RowGlyphs
{
    int firstIcon;   // the item's icon (file list), the status icon (members)
    int fileIcon;    // the member's file icon; -1 in the file list
    int mark;        // the 10 by 15 mark
    int name;
};
constexpr RowGlyphs kFileRowGlyphs{6, -1, 29, 42};
constexpr RowGlyphs kMemberRowGlyphs{6, 37, 60, 73};
// The icon part of a row for hit tests and highlights (GetIconWidth).
constexpr int kFileRowIconWidth = 33;
constexpr int kMemberRowIconWidth = 64;

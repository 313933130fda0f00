// The measures and scroll ranges of a self-drawn list: the font's unit and
// row height, and what part of the rows and columns fits the client area.
#pragma once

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

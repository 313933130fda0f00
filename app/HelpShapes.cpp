/*
 * Builds the viewer's GDI regions from two fixed outlines and a round-cornered panel, all placed
 * by one number, a, the panel's open width. The frame's shape is the strip moved right by a,
 * joined with the panel part that a uncovers. Each public function returns a new region handle,
 * which the caller must delete or hand to the system.
 */
#include "app/HelpShapes.h"

#include <vector>

const POINT kHelpStripPoints[57] = {
    {0, 0},     {27, 0},    {30, 1},    {32, 2},    {34, 3},    {38, 8},    {41, 12},   {42, 15},
    {44, 22},   {44, 37},   {45, 40},   {47, 43},   {49, 45},   {51, 48},   {53, 49},   {55, 50},
    {58, 51},   {59, 52},   {61, 53},   {63, 54},   {65, 55},   {72, 62},   {73, 64},   {74, 66},
    {75, 68},   {77, 74},   {77, 229},  {76, 235},  {75, 239},  {74, 242},  {73, 244},  {72, 246},
    {65, 253},  {63, 254},  {61, 255},  {59, 256},  {57, 257},  {55, 258},  {52, 260},  {48, 264},
    {47, 266},  {46, 268},  {45, 271},  {44, 272},  {44, 461},  {43, 462},  {42, 465},  {41, 467},
    {40, 469},  {39, 471},  {36, 474},  {33, 476},  {31, 477},  {29, 478},  {26, 479},  {23, 480},
    {0, 480},
};

const POINT kHelpDragPoints[4] = {{0, 260}, {80, 315}, {80, 480}, {0, 480}};

namespace
{
constexpr int kPanelSize = 480;
constexpr int kPanelCorner = 80;

template <size_t N>
HRGN MovedPolygon(const POINT (&points)[N], int dx)
{
    std::vector<POINT> moved(points, points + N);
    for (POINT& p : moved)
        p.x += dx;
    return ::CreatePolygonRgn(moved.data(), static_cast<int>(N), WINDING);
}
}

HRGN CreateHelpPaneRegion(int a)
{
    HRGN panel = ::CreateRoundRectRgn(0, 0, kPanelSize, kPanelSize, kPanelCorner, kPanelCorner);
    // With a at 200 the panel keeps x 0 to 199; at 0 or below the rectangle is empty.
    HRGN left = ::CreateRectRgn(0, 0, a > 0 ? a : 0, kPanelSize);
    ::CombineRgn(panel, panel, left, RGN_AND);
    ::DeleteObject(left);
    return panel;
}

HRGN CreateHelpFrameRegion(int a)
{
    HRGN strip = MovedPolygon(kHelpStripPoints, a);
    // At 0 the panel part would be empty, so the strip alone is the shape.
    if (a != 0) {
        HRGN pane = CreateHelpPaneRegion(a);
        ::CombineRgn(strip, strip, pane, RGN_OR);
        ::DeleteObject(pane);
    }
    return strip;
}

HRGN CreateHelpDragRegion(int a)
{
    return MovedPolygon(kHelpDragPoints, a);
}

/*
 * Decides whether a point is inside a fill by counting, per fill style, the signed crossings of
 * the shape's edges with a ray running right from the point. Crossing judges one straight segment;
 * RasterShapeContains sums the results over all edges. InvertRasterMatrix stands apart and undoes
 * an affine mapping.
 */
#include "SwfHitTest.h"

#include <cmath>
#include <map>

namespace {

// The signed crossings of a segment with the ray from (x, y) to the right.
int Crossing(double x0, double y0, double x1, double y1, double x, double y)
{
    // An end exactly on the ray counts with the smaller y values, so a vertex shared by two edges
    // is not counted twice. Horizontal segments return here too, before the division by y1 - y0.
    if ((y0 <= y) == (y1 <= y))
        return 0;
    double t = (y - y0) / (y1 - y0);
    if (x0 + t * (x1 - x0) <= x)
        return 0;
    return y1 > y0 ? 1 : -1;
}

}  // namespace

bool RasterShapeContains(const RasterShape& shape, double x, double y)
{
    // Curves are followed as eight chords: close enough for a pointer.
    constexpr int kChords = 8;
    std::map<int, int> winding;
    for (const RasterEdge& e : shape.edges) {
        if (e.fill0 == 0 && e.fill1 == 0)
            continue;
        int count = 0;
        if (!e.curved) {
            count = Crossing(e.x0, e.y0, e.x1, e.y1, x, y);
        } else {
            double px = e.x0, py = e.y0;
            for (int i = 1; i <= kChords; ++i) {
                double t = double(i) / kChords, u = 1 - t;
                double qx = u * u * e.x0 + 2 * u * t * e.cx + t * t * e.x1;
                double qy = u * u * e.y0 + 2 * u * t * e.cy + t * t * e.y1;
                count += Crossing(px, py, qx, qy, x, y);
                px = qx;
                py = qy;
            }
        }
        if (count == 0)
            continue;
        // The two sides count with opposite signs, so an edge with the same style on both sides
        // cancels out and leaves no seam.
        if (e.fill1)
            winding[e.fill1] += count;
        if (e.fill0)
            winding[e.fill0] -= count;
    }
    for (const auto& [style, count] : winding)
        if (count != 0)
            return true;
    return false;
}

bool InvertRasterMatrix(const RasterMatrix& m, RasterMatrix& inverse)
{
    double det = m.a * m.d - m.b * m.c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12)
        return false;
    inverse.a = m.d / det;
    inverse.b = -m.b / det;
    inverse.c = -m.c / det;
    inverse.d = m.a / det;
    // m is still read after inverse is written, so the two must be different objects. On failure
    // inverse is left untouched.
    inverse.tx = -(inverse.a * m.tx + inverse.c * m.ty);
    inverse.ty = -(inverse.b * m.tx + inverse.d * m.ty);
    return true;
}

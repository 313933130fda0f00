// The SWF engine's rasteriser.
//
// Edges are taken to pixels first; a quadratic curve is flattened there into
// chords, as many as its second difference needs for no chord to stray more
// than kFlatness from the curve (a chord over a parameter step h strays
// |p0 - 2c + p1| h^2 / 4).
//
// Scan conversion is by exact area, one row of the clip at a time. Each chord
// crossing a row is cut at the pixel columns it passes; every piece leaves a
// cell at its column holding its signed height in the row, split into what
// counts in that column (the share of the column right of the piece) and what
// counts from the next column on. Sorted by style and column and summed left
// to right, the cells give each pixel the integral of the winding number over
// it; its magnitude clamped to 1 is the coverage. Between two cells the
// coverage is constant, so the inside of a shape costs one step per span,
// and composing costs one per pixel.
//   Trade-off: exact area sees an edge's position within a pixel to float
// precision with no supersampling cost, and a simple outline covers each
// pixel by exactly its area there, corners included. Where outlines of one
// style overlap or wind both ways within a pixel, the winding is integrated
// before it is clamped, so that pixel is off by up to its overlap; in a
// movie's shapes that is rare and a pixel wide.
//   The movie's left/right rule becomes non-zero winding per style: a chord
// counts forwards for its fill1 style and backwards for its fill0 style.
//
// A span a style covers wholly is composed straight onto the buffer (in a
// movie's shapes no other style reaches it). Partly covered pixels of all
// fill styles are summed into one premultiplied row first and composed
// once, so that two styles sharing an edge meet with neither a seam of what
// lies beneath nor a doubled blend. Strokes follow, one line style at a
// time, edges that follow on from one another as one path: each chord
// becomes a rectangle of the line's width, each joint a triangle either
// side closing the wedge between two rectangles plus a circle where the
// turn is sharp enough for the triangle to notch the outline, and each open
// end a circle (round ends and joins). All are wound one way and converted
// together, so that where they overlap they blend once.
//
// Work is bounded by the clip: a chord is cut at the clip's left and right
// (what lies left of it becomes a vertical edge on it, what lies right is
// dropped) and rows outside the clip are never visited. Coordinates are
// clamped to kMaxCoordinate, and flattening stops (curves become single
// chords) once a shape has used kMaxSegments.
#include "SwfRaster.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels a chord may stray from its curve, and a circle's side from its arc.
constexpr double kFlatness = 0.1;
// Chords per curve: a curve crossing a whole window at 0.1 px needs a few
// hundred; more only arises from coordinates far outside it.
constexpr int kMaxChordsPerCurve = 1024;
// Chords and stroke circle sides per shape before the flattening falls back
// to one chord per curve (and strokes to no circles): far above any real
// movie, low enough that a hostile one costs a fraction of a second more
// than its own edges do.
constexpr size_t kMaxSegments = size_t(1) << 20;
// Pixels from the origin beyond which coordinates are clamped: far outside
// any window, near enough that differences keep their precision.
constexpr double kMaxCoordinate = 1e7;
// Coverage below this (about half a level of 255) is not drawn.
constexpr float kMinCoverage = 1.0f / 512;
constexpr double kPi = 3.14159265358979323846;
// The widest stroke, in pixels.
constexpr double kMaxStrokeWidth = 1e5;

struct Point
{
    double x, y;
};

bool Finite(const RasterMatrix& m)
{
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

Point Transform(const RasterMatrix& m, double x, double y)
{
    return {m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty};
}

bool Finite(Point p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

Point Clamped(Point p)
{
    return {std::clamp(p.x, -kMaxCoordinate, kMaxCoordinate), std::clamp(p.y, -kMaxCoordinate, kMaxCoordinate)};
}

// The edge's points in pixels, or false when any is not finite.
bool EdgeInPixels(const RasterEdge& e, const RasterMatrix& m, Point& p0, Point& c, Point& p1)
{
    p0 = Transform(m, e.x0, e.y0);
    p1 = Transform(m, e.x1, e.y1);
    c = e.curved ? Transform(m, e.cx, e.cy) : p0;
    if (!Finite(p0) || !Finite(p1) || !Finite(c))
        return false;
    p0 = Clamped(p0), c = Clamped(c), p1 = Clamped(p1);
    return true;
}

// The stroke's width in pixels (the matrix's mean scale, at least one
// pixel), or 0 when the line style is missing or its width is not a number.
double StrokeWidth(const RasterShape& shape, int line, const RasterMatrix& m)
{
    if (line < 1 || static_cast<size_t>(line) > shape.lines.size())
        return 0;
    double width = shape.lines[line - 1].width * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    if (std::isnan(width))
        return 0;
    return std::clamp(width, 1.0, kMaxStrokeWidth);
}

// Calls emit(from, to) for each chord of the edge. budget counts the
// segments left; once spent, curves are drawn as one chord.
template <class Emit>
void Flatten(Point p0, Point c, Point p1, bool curved, size_t& budget, Emit emit)
{
    int chords = 1;
    if (curved && budget > 0) {
        double ddx = p0.x - 2 * c.x + p1.x, ddy = p0.y - 2 * c.y + p1.y;
        double chordsNeeded = std::ceil(std::sqrt(std::sqrt(ddx * ddx + ddy * ddy) / (4 * kFlatness)));
        chords = static_cast<int>(std::clamp(chordsNeeded, 1.0, double(kMaxChordsPerCurve)));
        chords = static_cast<int>(std::min<size_t>(chords, budget));
    }
    budget -= std::min<size_t>(budget, chords);
    Point from = p0;
    for (int i = 1; i <= chords; ++i) {
        double t = double(i) / chords, u = 1 - t;
        Point to = i == chords ? p1
                               : Point{u * u * p0.x + 2 * u * t * c.x + t * t * p1.x,
                                       u * u * p0.y + 2 * u * t * c.y + t * t * p1.y};
        emit(from, to);
        from = to;
    }
}

// One way of painting a style: a premultiplied colour, a ramp or a bitmap,
// with the inverse of the matrix from its own space to pixels.
struct Paint
{
    enum class Kind
    {
        None,
        Solid,
        Linear,
        Radial,
        Bitmap
    };
    Kind kind = Kind::None;
    uint32_t color = 0;         // premultiplied 0xAARRGGBB
    std::vector<uint32_t> ramp; // 256 premultiplied colours
    const RasterBitmap* bitmap = nullptr;
    bool repeat = false;
    RasterColorTransform cxform;
    bool identityCxform = true;
    // Pixel centre (x, y) maps to (u0 + ux * x + uy * y, v0 + vx * x + vy * y).
    double u0 = 0, ux = 0, uy = 0, v0 = 0, vx = 0, vy = 0;
};

// x * y / 255 rounded, for x and y in 0..255.
uint32_t Scale255(uint32_t x, uint32_t y)
{
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

uint32_t Premultiply(RasterColor c)
{
    return uint32_t(c.a) << 24 | Scale255(c.r, c.a) << 16 | Scale255(c.g, c.a) << 8 | Scale255(c.b, c.a);
}

// A premultiplied colour over a buffer pixel.
uint32_t Over(uint32_t src, uint32_t dst)
{
    uint32_t keep = 255 - (src >> 24);
    if (keep == 0)
        return src & 0xFFFFFF;
    auto channel = [&](int shift) {
        return std::min<uint32_t>(((src >> shift) & 0xFF) + Scale255((dst >> shift) & 0xFF, keep), 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

bool IsIdentity(const RasterColorTransform& t)
{
    return t.mulR == 256 && t.mulG == 256 && t.mulB == 256 && t.mulA == 256 && t.addR == 0 && t.addG == 0 &&
           t.addB == 0 && t.addA == 0;
}

// Sets the paint's inverse mapping; false when the matrix is singular or
// so nearly so that a pixel's step would pass kMaxPaintStep units, where
// the paint is noise and sums along a row could overflow.
constexpr double kMaxPaintStep = 1e15;

bool SetInverse(Paint& paint, const RasterMatrix& m)
{
    double det = m.a * m.d - m.b * m.c;
    if (!std::isfinite(det) || det == 0)
        return false;
    paint.ux = m.d / det, paint.uy = -m.c / det;
    paint.vx = -m.b / det, paint.vy = m.a / det;
    for (double step : {paint.ux, paint.uy, paint.vx, paint.vy}) {
        if (!(std::fabs(step) <= kMaxPaintStep))
            return false;
    }
    paint.u0 = -(paint.ux * m.tx + paint.uy * m.ty);
    paint.v0 = -(paint.vx * m.tx + paint.vy * m.ty);
    return std::fabs(paint.u0) < 1e300 && std::fabs(paint.v0) < 1e300;
}

// 256 colours between the stops, the first and last held beyond their ends.
std::vector<uint32_t> BuildRamp(const std::vector<RasterGradientStop>& stops, const RasterColorTransform& cxform)
{
    std::vector<uint32_t> ramp(256);
    size_t next = 0;
    for (int i = 0; i < 256; ++i) {
        while (next < stops.size() && stops[next].ratio < i)
            ++next;
        RasterColor c;
        if (next == 0 || next == stops.size()) {
            c = stops[next == 0 ? 0 : stops.size() - 1].color;
        } else {
            const RasterGradientStop& lo = stops[next - 1];
            const RasterGradientStop& hi = stops[next];
            double t = double(i - lo.ratio) / (hi.ratio - lo.ratio);
            auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5); };
            c = {mix(lo.color.r, hi.color.r), mix(lo.color.g, hi.color.g), mix(lo.color.b, hi.color.b),
                 mix(lo.color.a, hi.color.a)};
        }
        ramp[i] = Premultiply(ApplyColorTransform(cxform, c));
    }
    return ramp;
}

Paint MakeFillPaint(const RasterFill& fill, const RasterMatrix& toPixels, const RasterColorTransform& cxform)
{
    Paint paint;
    switch (fill.kind) {
    case RasterFillKind::Solid:
        paint.kind = Paint::Kind::Solid;
        paint.color = Premultiply(ApplyColorTransform(cxform, fill.color));
        return paint;
    case RasterFillKind::LinearGradient:
    case RasterFillKind::RadialGradient:
        if (fill.stops.empty() || !SetInverse(paint, MultiplyRasterMatrix(fill.matrix, toPixels)))
            return {};
        paint.kind = fill.kind == RasterFillKind::LinearGradient ? Paint::Kind::Linear : Paint::Kind::Radial;
        paint.ramp = BuildRamp(fill.stops, cxform);
        return paint;
    case RasterFillKind::BitmapRepeat:
    case RasterFillKind::BitmapClipped: {
        const RasterBitmap* bitmap = fill.bitmap;
        if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 ||
            bitmap->pixels.size() / static_cast<size_t>(bitmap->width) < static_cast<size_t>(bitmap->height) ||
            !SetInverse(paint, MultiplyRasterMatrix(fill.matrix, toPixels)))
            return {};
        paint.kind = Paint::Kind::Bitmap;
        paint.bitmap = bitmap;
        paint.repeat = fill.kind == RasterFillKind::BitmapRepeat;
        paint.cxform = cxform;
        paint.identityCxform = IsIdentity(cxform);
        return paint;
    }
    }
    return {};
}

// A chord in pixels relative to the clip's left, top to bottom; dir is +1
// when the edge ran downwards.
struct Segment
{
    double x0, y0, x1, y1;
    double slope; // dx / dy
    float dir;
    int fill0, fill1; // 0-based paint indices, -1 for none
};

// A row's coverage change at one column for one style: here counts from
// the column itself, next from the column after it.
struct Cell
{
    uint64_t key; // style << 32 | column: one comparison sorts by both
    float here, next;
    int Style() const { return static_cast<int>(key >> 32); }
    int X() const { return static_cast<int>(key & 0xFFFFFFFF); }
};

// The converter's buffers, kept from one shape to the next so that a frame
// of many small shapes does not allocate for each (kKeptSegments bounds
// what a huge shape leaves held). row is all zeros between rows.
constexpr size_t kKeptSegments = size_t(1) << 16;
struct ScanBuffers
{
    std::vector<Segment> segments;
    std::vector<Cell> cells;
    std::vector<float> row;                   // premultiplied r, g, b, a per column
    std::vector<std::pair<int, int>> partial; // spans summed into row
};

// Converts chords to coverage and composes the paints over the target, one
// row at a time (the file header has the method).
class ScanConverter
{
public:
    ScanConverter(RasterTarget& target, const RasterRect& clip, ScanBuffers& buffers)
        : m_target(target), m_clip(clip), m_segments(buffers.segments), m_cells(buffers.cells), m_row(buffers.row),
          m_partial(buffers.partial)
    {
        m_width = clip.right - clip.left;
        m_segments.clear();
        m_partial.clear();
        if (m_row.size() < static_cast<size_t>(m_width) * 4)
            m_row.assign(static_cast<size_t>(m_width) * 4, 0.0f);
    }

    // A chord from p to q painted with fill1 on its right and fill0 on its
    // left (indices into the paints, -1 for none).
    void AddChord(Point p, Point q, int fill0, int fill1)
    {
        if (fill0 == fill1 || p.y == q.y)
            return;
        double left = m_clip.left;
        if ((p.x < left) != (q.x < left)) {
            Point m = {left, p.y + (left - p.x) / (q.x - p.x) * (q.y - p.y)};
            AddClippedRight(p, m, fill0, fill1);
            AddClippedRight(m, q, fill0, fill1);
        } else {
            AddClippedRight(p, q, fill0, fill1);
        }
    }

    void Draw(const std::vector<Paint>& paints);

private:
    void AddClippedRight(Point p, Point q, int fill0, int fill1)
    {
        double right = m_clip.right;
        if ((p.x < right) != (q.x < right) && p.x != right && q.x != right) {
            Point m = {right, p.y + (right - p.x) / (q.x - p.x) * (q.y - p.y)};
            AddPiece(p, m, fill0, fill1);
            AddPiece(m, q, fill0, fill1);
        } else {
            AddPiece(p, q, fill0, fill1);
        }
    }

    void AddPiece(Point p, Point q, int fill0, int fill1)
    {
        m_maxX = std::max({m_maxX, std::min(p.x, double(m_clip.right)), std::min(q.x, double(m_clip.right))});
        double mid = (p.x + q.x) / 2;
        if (mid >= m_clip.right)
            return; // right of the clip: it changes no pixel inside
        if (mid <= m_clip.left)
            p.x = q.x = m_clip.left;
        float dir = 1;
        if (p.y > q.y)
            std::swap(p, q), dir = -1;
        if (q.y <= m_clip.top || p.y >= m_clip.bottom || p.y == q.y)
            return;
        m_segments.push_back(
            {p.x - m_clip.left, p.y, q.x - m_clip.left, q.y, (q.x - p.x) / (q.y - p.y), dir, fill0, fill1});
    }

    void AddCells(const Segment& s, int row);
    void AddCell(const Segment& s, int x, double here, double next)
    {
        if (x >= m_width)
            return;
        if (s.fill1 >= 0)
            m_cells.push_back({uint64_t(s.fill1) << 32 | uint32_t(x), float(here), float(next)});
        if (s.fill0 >= 0)
            m_cells.push_back({uint64_t(s.fill0) << 32 | uint32_t(x), float(-here), float(-next)});
    }
    void PaintSpan(const Paint& paint, int row, int from, int to, float coverage);
    void ComposeRow(int row);

    RasterTarget& m_target;
    RasterRect m_clip;
    int m_width = 0;
    double m_maxX = -HUGE_VAL;
    std::vector<Segment>& m_segments;
    std::vector<Cell>& m_cells;
    std::vector<float>& m_row;
    std::vector<std::pair<int, int>>& m_partial;
};

// The cells of the stretch of the segment within row [row, row + 1).
void ScanConverter::AddCells(const Segment& s, int row)
{
    double ya = std::max(s.y0, double(row)), yb = std::min(s.y1, double(row + 1));
    if (yb <= ya)
        return;
    double xa = s.x0 + (ya - s.y0) * s.slope, xb = s.x0 + (yb - s.y0) * s.slope;
    xa = std::clamp(xa, 0.0, double(m_width)), xb = std::clamp(xb, 0.0, double(m_width));
    double height = (yb - ya) * s.dir;
    double lo = std::min(xa, xb), hi = std::max(xa, xb);
    int column = std::min(static_cast<int>(lo), m_width);
    if (hi - lo < 1e-9) {
        double frac = lo - column;
        AddCell(s, column, height * (1 - frac), height * frac);
        return;
    }
    // Each column's share of the height is its share of the x extent.
    double perX = height / (hi - lo);
    for (double x = lo; x < hi && column < m_width; ++column) {
        double end = std::min(hi, double(column + 1));
        double part = (end - x) * perX;
        double frac = (x + end) / 2 - column;
        AddCell(s, column, part * (1 - frac), part * frac);
        x = end;
    }
}

// Calls put(x, colour) with the paint's premultiplied colour at each pixel
// of the row from from to to.
template <class Put>
void Shade(const Paint& paint, double px, double py, int from, int to, Put put)
{
    double u = paint.u0 + paint.ux * px + paint.uy * py, v = paint.v0 + paint.vx * px + paint.vy * py;
    switch (paint.kind) {
    case Paint::Kind::None:
        return;
    case Paint::Kind::Solid:
        for (int x = from; x < to; ++x)
            put(x, paint.color);
        return;
    case Paint::Kind::Linear: {
        // The ramp index in 16.16 fixed point, clamped to a range that
        // cannot overflow along one row.
        auto fixed = [](double t) { return static_cast<int64_t>(std::clamp(t, -1e9, 1e9) * 65536); };
        int64_t t = fixed((u + 16384) / 32768 * 255 + 0.5), step = fixed(paint.ux / 32768 * 255);
        for (int x = from; x < to; ++x, t += step)
            put(x, paint.ramp[static_cast<size_t>(std::clamp<int64_t>(t >> 16, 0, 255))]);
        return;
    }
    case Paint::Kind::Radial:
        for (int x = from; x < to; ++x, u += paint.ux, v += paint.vx) {
            double t = std::sqrt(u * u + v * v) / 16384 * 255 + 0.5;
            put(x, paint.ramp[t < 255 ? static_cast<int>(t) : 255]);
        }
        return;
    case Paint::Kind::Bitmap: {
        const RasterBitmap& bitmap = *paint.bitmap;
        const double limit = 1e9;
        for (int x = from; x < to; ++x, u += paint.ux, v += paint.vx) {
            long long bx = static_cast<long long>(std::floor(std::clamp(u, -limit, limit)));
            long long by = static_cast<long long>(std::floor(std::clamp(v, -limit, limit)));
            if (paint.repeat) {
                bx %= bitmap.width, by %= bitmap.height;
                bx += bx < 0 ? bitmap.width : 0, by += by < 0 ? bitmap.height : 0;
            } else {
                bx = std::clamp<long long>(bx, 0, bitmap.width - 1);
                by = std::clamp<long long>(by, 0, bitmap.height - 1);
            }
            uint32_t pixel = bitmap.pixels[static_cast<size_t>(by) * bitmap.width + static_cast<size_t>(bx)];
            RasterColor c{uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), uint8_t(pixel >> 24)};
            put(x, Premultiply(paint.identityCxform ? c : ApplyColorTransform(paint.cxform, c)));
        }
        return;
    }
    }
}

// A span of full coverage is composed straight onto the buffer (no other
// style of the shape reaches its pixels); a partly covered one is summed
// into the row for ComposeRow.
void ScanConverter::PaintSpan(const Paint& paint, int row, int from, int to, float coverage)
{
    double px = m_clip.left + from + 0.5, py = row + 0.5;
    if (coverage >= 1 - kMinCoverage) {
        uint32_t* dst = m_target.pixels + static_cast<size_t>(row) * m_target.stride + m_clip.left;
        if (paint.kind == Paint::Kind::Solid && (paint.color >> 24) == 255) {
            std::fill(dst + from, dst + to, paint.color & 0xFFFFFF);
            return;
        }
        Shade(paint, px, py, from, to,
              [dst](int x, uint32_t c) { dst[x] = (c >> 24) == 255 ? c & 0xFFFFFF : Over(c, dst[x]); });
        return;
    }
    if (!m_partial.empty() && m_partial.back().second == from)
        m_partial.back().second = to;
    else
        m_partial.emplace_back(from, to);
    float* row4 = m_row.data();
    if (paint.kind == Paint::Kind::Solid) {
        const uint32_t c = paint.color;
        float r = float((c >> 16) & 0xFF) * coverage, g = float((c >> 8) & 0xFF) * coverage;
        float b = float(c & 0xFF) * coverage, a = float(c >> 24) * coverage;
        for (float* out = row4 + static_cast<size_t>(from) * 4; from < to; ++from, out += 4)
            out[0] += r, out[1] += g, out[2] += b, out[3] += a;
        return;
    }
    Shade(paint, px, py, from, to, [row4, coverage](int x, uint32_t c) {
        float* out = row4 + static_cast<size_t>(x) * 4;
        out[0] += float((c >> 16) & 0xFF) * coverage, out[1] += float((c >> 8) & 0xFF) * coverage;
        out[2] += float(c & 0xFF) * coverage, out[3] += float(c >> 24) * coverage;
    });
}

// Source-over of the summed partial spans onto the target; clears them.
void ScanConverter::ComposeRow(int row)
{
    uint32_t* dst = m_target.pixels + static_cast<size_t>(row) * m_target.stride + m_clip.left;
    for (auto [from, to] : m_partial) {
        for (int x = from; x < to; ++x) {
            float* s = &m_row[static_cast<size_t>(x) * 4];
            float a = s[3];
            if (a >= 255 * kMinCoverage) {
                float scale = a > 255 ? 255 / a : 1;
                auto channel = [&](int i) { return static_cast<uint32_t>(std::min(s[i] * scale + 0.5f, 255.0f)); };
                uint32_t src = channel(3) << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
                dst[x] = Over(src, dst[x]);
            }
            s[0] = s[1] = s[2] = s[3] = 0;
        }
    }
    m_partial.clear();
}

void ScanConverter::Draw(const std::vector<Paint>& paints)
{
    if (m_segments.empty() || m_width <= 0)
        return;
    std::sort(m_segments.begin(), m_segments.end(), [](const Segment& a, const Segment& b) { return a.y0 < b.y0; });
    // Unclosed outlines leave coverage running right; it ends where the
    // shape's chords end, inside its bounds.
    int spanLimit = std::min(m_width, static_cast<int>(std::ceil(m_maxX)) - m_clip.left + 1);
    int firstRow = static_cast<int>(std::floor(m_segments.front().y0));
    std::vector<size_t> active;
    size_t next = 0;
    for (int row = std::max(m_clip.top, firstRow); row < m_clip.bottom; ++row) {
        while (next < m_segments.size() && m_segments[next].y0 < row + 1)
            active.push_back(next++);
        active.erase(std::remove_if(active.begin(), active.end(), [&](size_t i) { return m_segments[i].y1 <= row; }),
                     active.end());
        if (active.empty()) {
            if (next == m_segments.size())
                break;
            continue;
        }
        m_cells.clear();
        for (size_t i : active)
            AddCells(m_segments[i], row);
        std::sort(m_cells.begin(), m_cells.end(), [](const Cell& a, const Cell& b) { return a.key < b.key; });
        for (size_t i = 0; i < m_cells.size();) {
            const int style = m_cells[i].Style();
            double sum = 0;
            auto paint = [&](int from, int to, double area) {
                float coverage = static_cast<float>(std::min(1.0, std::fabs(area)));
                to = std::min(to, spanLimit);
                if (coverage >= kMinCoverage && to > from)
                    PaintSpan(paints[style], row, from, to, coverage);
            };
            while (i < m_cells.size() && m_cells[i].Style() == style) {
                const uint64_t key = m_cells[i].key;
                double here = 0, next = 0;
                for (; i < m_cells.size() && m_cells[i].key == key; ++i)
                    here += m_cells[i].here, next += m_cells[i].next;
                const int x = static_cast<int>(key & 0xFFFFFFFF);
                paint(x, x + 1, sum + here);
                sum += here + next;
                paint(x + 1, i < m_cells.size() && m_cells[i].Style() == style ? m_cells[i].X() : spanLimit, sum);
            }
        }
        ComposeRow(row);
    }
}

RasterRect ClipOf(const RasterTarget& target)
{
    return {std::max(target.clip.left, 0), std::max(target.clip.top, 0), std::min(target.clip.right, target.width),
            std::min(target.clip.bottom, target.height)};
}

bool Usable(const RasterTarget& target)
{
    return target.pixels && target.width > 0 && target.height > 0 && target.stride >= target.width;
}

// A stroke's outline is a rectangle of the line's width per chord and a
// circle (its rim a polygon within kFlatness of the true circle) at each end
// of an edge and at each turn of its chords that would leave a notch deeper
// than kFlatness. All are wound one way, so that where they overlap they
// count once.
struct StrokePen
{
    double radius = 0;
    std::vector<Point> rim; // about 0,0
};

StrokePen MakePen(double radius)
{
    StrokePen pen;
    pen.radius = radius;
    double sides = std::ceil(kPi / std::acos(std::max(-1.0, 1 - kFlatness / radius)));
    int n = static_cast<int>(std::clamp(sides, 6.0, 64.0));
    for (int i = 0; i < n; ++i) {
        double angle = -2 * kPi * i / n;
        pen.rim.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return pen;
}

void AddDisc(ScanConverter& scan, const StrokePen& pen, Point c, size_t& budget)
{
    if (budget < pen.rim.size())
        return;
    budget -= pen.rim.size();
    for (size_t i = 0; i < pen.rim.size(); ++i) {
        const Point& from = pen.rim[i];
        const Point& to = pen.rim[(i + 1) % pen.rim.size()];
        scan.AddChord({c.x + from.x, c.y + from.y}, {c.x + to.x, c.y + to.y}, -1, 0);
    }
}

// A triangle wound the way the rectangles and circles are.
void AddTriangle(ScanConverter& scan, Point a, Point b, Point c)
{
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0)
        std::swap(b, c);
    scan.AddChord(a, b, -1, 0);
    scan.AddChord(b, c, -1, 0);
    scan.AddChord(c, a, -1, 0);
}

// Closes the wedge two chords' rectangles leave open on the outer side of
// their joint at p (the triangle on the inner side lies where they
// overlap). The triangle's edge dips below the round outline by
// r (1 - cos(turn / 2)); where that passes kFlatness a circle is added.
void AddJoin(ScanConverter& scan, const StrokePen& pen, Point p, Point from, Point to, size_t& budget)
{
    double r = pen.radius;
    AddTriangle(scan, p, {p.x - from.y * r, p.y + from.x * r}, {p.x - to.y * r, p.y + to.x * r});
    AddTriangle(scan, p, {p.x + from.y * r, p.y - from.x * r}, {p.x + to.y * r, p.y - to.x * r});
    if (std::sqrt(std::max(0.0, (1 + from.x * to.x + from.y * to.y) / 2)) < 1 - kFlatness / r)
        AddDisc(scan, pen, p, budget);
}

// Strokes a path of points: a rectangle per chord, joins between chords,
// and round ends unless the path closes on itself.
void StrokePolyline(ScanConverter& scan, const StrokePen& pen, const std::vector<Point>& points, size_t& budget)
{
    Point firstDirection{}, lastDirection{};
    bool any = false;
    for (size_t i = 1; i < points.size(); ++i) {
        Point p = points[i - 1], q = points[i];
        double dx = q.x - p.x, dy = q.y - p.y, length = std::sqrt(dx * dx + dy * dy);
        if (length <= 0)
            continue;
        Point direction{dx / length, dy / length};
        if (any)
            AddJoin(scan, pen, p, lastDirection, direction, budget);
        else
            firstDirection = direction;
        any = true;
        lastDirection = direction;
        double nx = -direction.y * pen.radius, ny = direction.x * pen.radius;
        Point a{p.x + nx, p.y + ny}, b{q.x + nx, q.y + ny}, c{q.x - nx, q.y - ny}, d{p.x - nx, p.y - ny};
        scan.AddChord(a, b, -1, 0);
        scan.AddChord(b, c, -1, 0);
        scan.AddChord(c, d, -1, 0);
        scan.AddChord(d, a, -1, 0);
    }
    Point front = points.front(), back = points.back();
    if (any && front.x == back.x && front.y == back.y) {
        AddJoin(scan, pen, front, lastDirection, firstDirection, budget);
        return;
    }
    AddDisc(scan, pen, front, budget);
    if (any)
        AddDisc(scan, pen, back, budget);
}

int FillIndex(int style, size_t count)
{
    return style >= 1 && static_cast<size_t>(style) <= count ? style - 1 : -1;
}

} // namespace

RasterMatrix MultiplyRasterMatrix(const RasterMatrix& first, const RasterMatrix& then)
{
    RasterMatrix m;
    m.a = then.a * first.a + then.c * first.b;
    m.b = then.b * first.a + then.d * first.b;
    m.c = then.a * first.c + then.c * first.d;
    m.d = then.b * first.c + then.d * first.d;
    m.tx = then.a * first.tx + then.c * first.ty + then.tx;
    m.ty = then.b * first.tx + then.d * first.ty + then.ty;
    return m;
}

// Terms of a combined transform are held within this: nested clips multiply
// their factors, and beyond it every channel saturates anyway.
constexpr int64_t kMaxColorTerm = int64_t(1) << 24;

static int ColorTerm(int64_t value)
{
    return static_cast<int>(std::clamp(value, -kMaxColorTerm, kMaxColorTerm));
}

RasterColorTransform CombineColorTransforms(const RasterColorTransform& inner, const RasterColorTransform& outer)
{
    auto mul = [](int a, int b) { return ColorTerm(int64_t(a) * b / 256); };
    auto add = [](int innerAdd, int outerMul, int outerAdd) {
        return ColorTerm(int64_t(innerAdd) * outerMul / 256 + outerAdd);
    };
    RasterColorTransform t;
    t.mulR = mul(inner.mulR, outer.mulR);
    t.mulG = mul(inner.mulG, outer.mulG);
    t.mulB = mul(inner.mulB, outer.mulB);
    t.mulA = mul(inner.mulA, outer.mulA);
    t.addR = add(inner.addR, outer.mulR, outer.addR);
    t.addG = add(inner.addG, outer.mulG, outer.addG);
    t.addB = add(inner.addB, outer.mulB, outer.addB);
    t.addA = add(inner.addA, outer.mulA, outer.addA);
    return t;
}

static uint8_t Channel(int value, int mul, int add)
{
    return static_cast<uint8_t>(std::clamp<int64_t>(int64_t(value) * mul / 256 + add, 0, 255));
}

RasterColor ApplyColorTransform(const RasterColorTransform& t, RasterColor c)
{
    return {Channel(c.r, t.mulR, t.addR), Channel(c.g, t.mulG, t.addG), Channel(c.b, t.mulB, t.addB),
            Channel(c.a, t.mulA, t.addA)};
}

void DrawRasterShape(RasterTarget& target, const RasterShape& shape, const RasterMatrix& toPixels,
                     const RasterColorTransform& cxform)
{
    RasterRect clip = ClipOf(target);
    if (!Usable(target) || clip.Empty() || !Finite(toPixels) || shape.edges.empty())
        return;
    size_t budget = kMaxSegments;

    // Paints only for the styles some edge uses: a hostile shape may list
    // thousands it never draws.
    std::vector<Paint> fills(shape.fills.size());
    std::vector<bool> made(shape.fills.size());
    static thread_local ScanBuffers buffers;
    ScanConverter fillScan(target, clip, buffers);
    std::vector<std::pair<int, size_t>> stroked; // line style, edge
    for (size_t i = 0; i < shape.edges.size(); ++i) {
        const RasterEdge& e = shape.edges[i];
        if (StrokeWidth(shape, e.line, toPixels) > 0)
            stroked.emplace_back(e.line, i);
        int fill0 = FillIndex(e.fill0, fills.size()), fill1 = FillIndex(e.fill1, fills.size());
        Point p0, c, p1;
        if (fill0 == fill1 || !EdgeInPixels(e, toPixels, p0, c, p1))
            continue;
        for (int f : {fill0, fill1}) {
            if (f >= 0 && !made[f])
                fills[f] = MakeFillPaint(shape.fills[f], toPixels, cxform), made[f] = true;
        }
        Flatten(p0, c, p1, e.curved, budget, [&](Point a, Point b) { fillScan.AddChord(a, b, fill0, fill1); });
    }
    fillScan.Draw(fills);

    // Strokes one line style at a time, in the order of the styles.
    std::stable_sort(stroked.begin(), stroked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < stroked.size();) {
        const int line = stroked[i].first;
        const StrokePen pen = MakePen(StrokeWidth(shape, line, toPixels) / 2);
        ScanConverter strokeScan(target, clip, buffers);
        // Edges that follow on from one another make one path, joined
        // rather than capped where they meet.
        std::vector<Point> points;
        for (; i < stroked.size() && stroked[i].first == line; ++i) {
            Point p0, c, p1;
            if (!EdgeInPixels(shape.edges[stroked[i].second], toPixels, p0, c, p1))
                continue;
            if (!points.empty() && (points.back().x != p0.x || points.back().y != p0.y)) {
                StrokePolyline(strokeScan, pen, points, budget);
                points.clear();
            }
            if (points.empty())
                points.push_back(p0);
            Flatten(p0, c, p1, shape.edges[stroked[i].second].curved, budget,
                    [&](Point, Point b) { points.push_back(b); });
        }
        if (!points.empty())
            StrokePolyline(strokeScan, pen, points, budget);
        Paint paint;
        paint.kind = Paint::Kind::Solid;
        paint.color = Premultiply(ApplyColorTransform(cxform, shape.lines[line - 1].color));
        strokeScan.Draw({paint});
    }
    if (buffers.segments.capacity() > kKeptSegments)
        buffers = {};
}

RasterRect RasterShapeBounds(const RasterShape& shape, const RasterMatrix& m)
{
    if (!Finite(m))
        return {};
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    auto add = [&](double x, double y, double pad) {
        minX = std::min(minX, x - pad), maxX = std::max(maxX, x + pad);
        minY = std::min(minY, y - pad), maxY = std::max(maxY, y + pad);
    };
    for (const RasterEdge& e : shape.edges) {
        bool filled = FillIndex(e.fill0, shape.fills.size()) != FillIndex(e.fill1, shape.fills.size());
        double pad = StrokeWidth(shape, e.line, m) / 2;
        Point p0, c, p1;
        if ((!filled && pad <= 0) || !EdgeInPixels(e, m, p0, c, p1))
            continue;
        add(p0.x, p0.y, pad);
        add(p1.x, p1.y, pad);
        if (!e.curved)
            continue;
        // A curve reaches beyond its ends only at its extremes, where one
        // coordinate's derivative is 0.
        auto extreme = [&](double a, double b, double d) {
            double denominator = a - 2 * b + d;
            if (denominator == 0)
                return -1.0;
            return (a - b) / denominator;
        };
        for (double t : {extreme(p0.x, c.x, p1.x), extreme(p0.y, c.y, p1.y)}) {
            if (t > 0 && t < 1) {
                double u = 1 - t;
                add(u * u * p0.x + 2 * u * t * c.x + t * t * p1.x, u * u * p0.y + 2 * u * t * c.y + t * t * p1.y, pad);
            }
        }
    }
    if (minX > maxX || minY > maxY)
        return {};
    // One pixel either side for the anti-aliased fringe's rounding.
    return {static_cast<int>(std::floor(minX)) - 1, static_cast<int>(std::floor(minY)) - 1,
            static_cast<int>(std::ceil(maxX)) + 1, static_cast<int>(std::ceil(maxY)) + 1};
}

void RasterFillRect(RasterTarget& target, const RasterRect& rect, RasterColor color)
{
    if (!Usable(target))
        return;
    RasterRect clip = ClipOf(target);
    int left = std::max(rect.left, clip.left), top = std::max(rect.top, clip.top);
    int right = std::min(rect.right, clip.right), bottom = std::min(rect.bottom, clip.bottom);
    uint32_t value = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
    for (int y = top; y < bottom && left < right; ++y)
        std::fill(target.pixels + static_cast<size_t>(y) * target.stride + left,
                  target.pixels + static_cast<size_t>(y) * target.stride + right, value);
}

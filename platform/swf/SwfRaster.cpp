// The SWF engine's rasteriser.
//
// Edges are taken to pixels first; a quadratic curve is flattened there into
// chords, as many as its second difference needs for no chord to stray more
// than kFlatness from the curve (a chord over a parameter step h strays
// |p0 - 2c + p1| h^2 / 4).
//
// Scan conversion is by exact area, one row of the clip at a time. Each chord
// crossing a row is cut at the pixel columns it passes; every piece leaves
// two cells: its signed height in the row split between its column and the
// next by where the piece passes within the column (the part of the column
// to its right that it covers). Sorted by style and column and summed left to
// right, the cells give each pixel's signed covered area; |sum| clamped to 1
// is the coverage. Between two cells the coverage is constant, so the inside
// of a shape costs one addition per pixel and style, not one per edge.
//   Trade-off: exact area sees an edge's position within a pixel to float
// precision with no supersampling cost, and a pixel crossed by one edge is
// exact; where several edges of one style meet inside one pixel their areas
// are summed rather than intersected, which is off by a little at corners.
//   The movie's left/right rule becomes non-zero winding per style: a chord
// counts forwards for its fill1 style and backwards for its fill0 style.
//
// All fill styles of a shape are summed into one premultiplied row before it
// is composed over the buffer, so that two styles sharing an edge meet with
// neither a seam of what lies beneath nor a doubled blend. Strokes follow,
// one line style at a time: each chord becomes a rectangle of the line's
// width and each chord end a circle (round ends and joins), all of one
// orientation and converted together, so that overlaps blend once.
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
// Segments per shape (chords, stroke rectangles and circles) before the
// flattening falls back to one chord per curve: far above any real movie,
// low enough for a hostile one to cost milliseconds, not minutes.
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
        double chordsNeeded = std::ceil(std::sqrt(std::hypot(ddx, ddy) / (4 * kFlatness)));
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
    float color[4] = {};              // premultiplied r, g, b, a in 0..255
    std::vector<uint32_t> ramp;       // 256 premultiplied colours, 0xAARRGGBB
    const RasterBitmap* bitmap = nullptr;
    bool repeat = false;
    RasterColorTransform cxform;
    bool identityCxform = true;
    // Pixel centre (x, y) maps to (u0 + ux * x + uy * y, v0 + vx * x + vy * y).
    double u0 = 0, ux = 0, uy = 0, v0 = 0, vx = 0, vy = 0;
};

void Premultiply(RasterColor c, float* out)
{
    float a = c.a / 255.0f;
    out[0] = c.r * a, out[1] = c.g * a, out[2] = c.b * a, out[3] = float(c.a);
}

bool IsIdentity(const RasterColorTransform& t)
{
    return t.mulR == 256 && t.mulG == 256 && t.mulB == 256 && t.mulA == 256 && t.addR == 0 && t.addG == 0 &&
           t.addB == 0 && t.addA == 0;
}

// Sets the paint's inverse mapping; false when the matrix is singular.
bool SetInverse(Paint& paint, const RasterMatrix& m)
{
    double det = m.a * m.d - m.b * m.c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12)
        return false;
    paint.ux = m.d / det, paint.uy = -m.c / det;
    paint.vx = -m.b / det, paint.vy = m.a / det;
    paint.u0 = -(paint.ux * m.tx + paint.uy * m.ty);
    paint.v0 = -(paint.vx * m.tx + paint.vy * m.ty);
    return std::isfinite(paint.u0) && std::isfinite(paint.v0);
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
            auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
            c = {mix(lo.color.r, hi.color.r), mix(lo.color.g, hi.color.g), mix(lo.color.b, hi.color.b),
                 mix(lo.color.a, hi.color.a)};
        }
        float premul[4];
        Premultiply(ApplyColorTransform(cxform, c), premul);
        ramp[i] = (uint32_t(premul[3]) << 24) | (uint32_t(std::lround(premul[0])) << 16) |
                  (uint32_t(std::lround(premul[1])) << 8) | uint32_t(std::lround(premul[2]));
    }
    return ramp;
}

Paint MakeFillPaint(const RasterFill& fill, const RasterMatrix& toPixels, const RasterColorTransform& cxform)
{
    Paint paint;
    switch (fill.kind) {
    case RasterFillKind::Solid:
        paint.kind = Paint::Kind::Solid;
        Premultiply(ApplyColorTransform(cxform, fill.color), paint.color);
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
    float dir;
    int fill0, fill1;  // 0-based paint indices, -1 for none
};

// A row's coverage change at one column for one style.
struct Cell
{
    int style;
    int x;
    float delta;
};

// Converts chords to coverage and composes the paints over the target, one
// row at a time (the file header has the method).
class ScanConverter
{
public:
    ScanConverter(RasterTarget& target, const RasterRect& clip) : m_target(target), m_clip(clip)
    {
        m_width = clip.right - clip.left;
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
            return;  // right of the clip: it changes no pixel inside
        if (mid <= m_clip.left)
            p.x = q.x = m_clip.left;
        float dir = 1;
        if (p.y > q.y)
            std::swap(p, q), dir = -1;
        if (q.y <= m_clip.top || p.y >= m_clip.bottom || p.y == q.y)
            return;
        m_segments.push_back({p.x - m_clip.left, p.y, q.x - m_clip.left, q.y, dir, fill0, fill1});
    }

    void AddCells(const Segment& s, int row);
    void AddCell(const Segment& s, int x, float delta);
    void PaintSpan(const Paint& paint, int row, int from, int to, float coverage);
    void ComposeRow(int row);

    RasterTarget& m_target;
    RasterRect m_clip;
    int m_width = 0;
    double m_maxX = -HUGE_VAL;
    std::vector<Segment> m_segments;
    std::vector<Cell> m_cells;
    std::vector<float> m_row;  // premultiplied r, g, b, a per column
    int m_rowFrom = 0, m_rowTo = 0;
};

void ScanConverter::AddCell(const Segment& s, int x, float delta)
{
    if (x >= m_width)
        return;
    if (s.fill1 >= 0)
        m_cells.push_back({s.fill1, x, delta});
    if (s.fill0 >= 0)
        m_cells.push_back({s.fill0, x, -delta});
}

// The cells of the part of the segment within row [row, row + 1).
void ScanConverter::AddCells(const Segment& s, int row)
{
    double ya = std::max(s.y0, double(row)), yb = std::min(s.y1, double(row + 1));
    if (yb <= ya)
        return;
    double slope = (s.x1 - s.x0) / (s.y1 - s.y0);
    double xa = s.x0 + (ya - s.y0) * slope, xb = s.x0 + (yb - s.y0) * slope;
    xa = std::clamp(xa, 0.0, double(m_width)), xb = std::clamp(xb, 0.0, double(m_width));
    double height = (yb - ya) * s.dir;
    double lo = std::min(xa, xb), hi = std::max(xa, xb);
    int column = std::min(static_cast<int>(lo), m_width);
    if (hi - lo < 1e-9) {
        double frac = lo - column;
        AddCell(s, column, float(height * (1 - frac)));
        AddCell(s, column + 1, float(height * frac));
        return;
    }
    // Each column's share of the height is its share of the x extent.
    double perX = height / (hi - lo);
    for (double x = lo; x < hi && column < m_width; ++column) {
        double end = std::min(hi, double(column + 1));
        double part = (end - x) * perX;
        double frac = (x + end) / 2 - column;
        AddCell(s, column, float(part * (1 - frac)));
        AddCell(s, column + 1, float(part * frac));
        x = end;
    }
}

void ScanConverter::PaintSpan(const Paint& paint, int row, int from, int to, float coverage)
{
    m_rowFrom = std::min(m_rowFrom, from), m_rowTo = std::max(m_rowTo, to);
    float* out = &m_row[static_cast<size_t>(from) * 4];
    double py = row + 0.5, px = m_clip.left + from + 0.5;
    double u = paint.u0 + paint.ux * px + paint.uy * py, v = paint.v0 + paint.vx * px + paint.vy * py;
    switch (paint.kind) {
    case Paint::Kind::None:
        return;
    case Paint::Kind::Solid: {
        float r = paint.color[0] * coverage, g = paint.color[1] * coverage, b = paint.color[2] * coverage,
              a = paint.color[3] * coverage;
        for (int x = from; x < to; ++x, out += 4)
            out[0] += r, out[1] += g, out[2] += b, out[3] += a;
        return;
    }
    case Paint::Kind::Linear:
    case Paint::Kind::Radial: {
        bool linear = paint.kind == Paint::Kind::Linear;
        for (int x = from; x < to; ++x, out += 4, u += paint.ux, v += paint.vx) {
            double t = linear ? (u + 16384) / 32768 : std::sqrt(u * u + v * v) / 16384;
            int index = t > 0 ? static_cast<int>(std::min(t * 255 + 0.5, 255.0)) : 0;
            uint32_t c = paint.ramp[index];
            out[0] += float((c >> 16) & 0xFF) * coverage, out[1] += float((c >> 8) & 0xFF) * coverage,
                out[2] += float(c & 0xFF) * coverage, out[3] += float(c >> 24) * coverage;
        }
        return;
    }
    case Paint::Kind::Bitmap: {
        const RasterBitmap& bitmap = *paint.bitmap;
        const double limit = 1e9;
        for (int x = from; x < to; ++x, out += 4, u += paint.ux, v += paint.vx) {
            long long bx = static_cast<long long>(std::floor(std::clamp(u, -limit, limit)));
            long long by = static_cast<long long>(std::floor(std::clamp(v, -limit, limit)));
            if (paint.repeat) {
                bx %= bitmap.width, by %= bitmap.height;
                bx += bx < 0 ? bitmap.width : 0, by += by < 0 ? bitmap.height : 0;
            } else {
                bx = std::clamp<long long>(bx, 0, bitmap.width - 1), by = std::clamp<long long>(by, 0, bitmap.height - 1);
            }
            uint32_t pixel = bitmap.pixels[static_cast<size_t>(by) * bitmap.width + static_cast<size_t>(bx)];
            RasterColor c{uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), uint8_t(pixel >> 24)};
            if (!paint.identityCxform)
                c = ApplyColorTransform(paint.cxform, c);
            float premul[4];
            Premultiply(c, premul);
            out[0] += premul[0] * coverage, out[1] += premul[1] * coverage, out[2] += premul[2] * coverage,
                out[3] += premul[3] * coverage;
        }
        return;
    }
    }
}

// Source-over of the summed row onto the target; clears what it used.
void ScanConverter::ComposeRow(int row)
{
    uint32_t* dst = m_target.pixels + static_cast<size_t>(row) * m_target.stride + m_clip.left;
    for (int x = m_rowFrom; x < m_rowTo; ++x) {
        float* s = &m_row[static_cast<size_t>(x) * 4];
        float a = s[3];
        if (a >= 255 * kMinCoverage) {
            float scale = 1;
            if (a > 255)
                scale = 255 / a, a = 255;
            float keep = 1 - a / 255;
            uint32_t d = dst[x];
            auto channel = [&](float src, int shift) {
                float value = src * scale + float((d >> shift) & 0xFF) * keep + 0.5f;
                return static_cast<uint32_t>(std::min(value, 255.0f)) << shift;
            };
            dst[x] = channel(s[0], 16) | channel(s[1], 8) | channel(s[2], 0);
        }
        s[0] = s[1] = s[2] = s[3] = 0;
    }
}

void ScanConverter::Draw(const std::vector<Paint>& paints)
{
    if (m_segments.empty() || m_width <= 0)
        return;
    std::sort(m_segments.begin(), m_segments.end(),
              [](const Segment& a, const Segment& b) { return a.y0 < b.y0; });
    m_row.assign(static_cast<size_t>(m_width) * 4, 0.0f);
    // Unclosed outlines leave coverage running right; it ends where the
    // shape's chords end, inside its bounds.
    int spanLimit = std::min(m_width, static_cast<int>(std::ceil(m_maxX)) - m_clip.left + 1);
    int firstRow = static_cast<int>(std::floor(m_segments.front().y0));
    std::vector<size_t> active;
    size_t next = 0;
    for (int row = std::max(m_clip.top, firstRow); row < m_clip.bottom; ++row) {
        while (next < m_segments.size() && m_segments[next].y0 < row + 1)
            active.push_back(next++);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](size_t i) { return m_segments[i].y1 <= row; }),
                     active.end());
        if (active.empty()) {
            if (next == m_segments.size())
                break;
            continue;
        }
        m_cells.clear();
        for (size_t i : active)
            AddCells(m_segments[i], row);
        std::sort(m_cells.begin(), m_cells.end(), [](const Cell& a, const Cell& b) {
            return a.style != b.style ? a.style < b.style : a.x < b.x;
        });
        m_rowFrom = m_width, m_rowTo = 0;
        for (size_t i = 0; i < m_cells.size();) {
            const int style = m_cells[i].style;
            double sum = 0;
            while (i < m_cells.size() && m_cells[i].style == style) {
                const int x = m_cells[i].x;
                for (; i < m_cells.size() && m_cells[i].style == style && m_cells[i].x == x; ++i)
                    sum += m_cells[i].delta;
                int to = i < m_cells.size() && m_cells[i].style == style ? m_cells[i].x : spanLimit;
                float coverage = static_cast<float>(std::min(1.0, std::fabs(sum)));
                to = std::min(to, spanLimit);
                if (coverage >= kMinCoverage && to > x)
                    PaintSpan(paints[style], row, x, to, coverage);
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

// Adds the stroke's outline of the chord p-q: a rectangle of the width and
// a circle at q (the first chord of an edge adds one at p too). All are
// wound one way, so that where they overlap they count once.
void AddStrokeChord(ScanConverter& scan, Point p, Point q, double radius, bool startCap, size_t& budget)
{
    auto circle = [&](Point c) {
        double sides = std::ceil(kPi / std::acos(std::max(-1.0, 1 - kFlatness / radius)));
        int n = static_cast<int>(std::clamp(sides, 6.0, 64.0));
        if (budget < size_t(n))
            n = 4;
        budget -= std::min<size_t>(budget, n);
        Point from = {c.x + radius, c.y};
        for (int i = 1; i <= n; ++i) {
            double angle = -2 * kPi * i / n;
            Point to = i == n ? Point{c.x + radius, c.y}
                              : Point{c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)};
            scan.AddChord(from, to, -1, 0);
            from = to;
        }
    };
    if (startCap)
        circle(p);
    circle(q);
    double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
    if (length <= 0)
        return;
    double nx = -dy / length * radius, ny = dx / length * radius;
    Point a{p.x + nx, p.y + ny}, b{q.x + nx, q.y + ny}, c{q.x - nx, q.y - ny}, d{p.x - nx, p.y - ny};
    scan.AddChord(a, b, -1, 0);
    scan.AddChord(b, c, -1, 0);
    scan.AddChord(c, d, -1, 0);
    scan.AddChord(d, a, -1, 0);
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

RasterColorTransform CombineColorTransforms(const RasterColorTransform& inner, const RasterColorTransform& outer)
{
    RasterColorTransform t;
    t.mulR = inner.mulR * outer.mulR / 256;
    t.mulG = inner.mulG * outer.mulG / 256;
    t.mulB = inner.mulB * outer.mulB / 256;
    t.mulA = inner.mulA * outer.mulA / 256;
    t.addR = inner.addR * outer.mulR / 256 + outer.addR;
    t.addG = inner.addG * outer.mulG / 256 + outer.addG;
    t.addB = inner.addB * outer.mulB / 256 + outer.addB;
    t.addA = inner.addA * outer.mulA / 256 + outer.addA;
    return t;
}

static uint8_t Channel(int value, int mul, int add)
{
    return static_cast<uint8_t>(std::clamp(value * mul / 256 + add, 0, 255));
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
    ScanConverter fillScan(target, clip);
    std::vector<std::pair<int, size_t>> stroked;  // line style, edge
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
    std::stable_sort(stroked.begin(), stroked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < stroked.size();) {
        const int line = stroked[i].first;
        const double radius = StrokeWidth(shape, line, toPixels) / 2;
        ScanConverter strokeScan(target, clip);
        for (; i < stroked.size() && stroked[i].first == line; ++i) {
            Point p0, c, p1;
            if (!EdgeInPixels(shape.edges[stroked[i].second], toPixels, p0, c, p1))
                continue;
            bool first = true;
            Flatten(p0, c, p1, shape.edges[stroked[i].second].curved, budget, [&](Point a, Point b) {
                AddStrokeChord(strokeScan, a, b, radius, first, budget);
                first = false;
            });
        }
        Paint paint;
        paint.kind = Paint::Kind::Solid;
        Premultiply(ApplyColorTransform(cxform, shape.lines[line - 1].color), paint.color);
        strokeScan.Draw({paint});
    }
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
                add(u * u * p0.x + 2 * u * t * c.x + t * t * p1.x, u * u * p0.y + 2 * u * t * c.y + t * t * p1.y,
                    pad);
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

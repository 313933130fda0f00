// The rasteriser over plain buffers: one table of scenes, each drawn into a
// 64 x 64 buffer of one background colour, with the colours expected at
// named pixels. Every scene also checks that nothing outside the clip or
// outside the shape's bounds changed, and that the bounds stay within a few
// pixels of what was painted.
#include "SwfRaster.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds shapes from edges, fills and line styles, draws them into small pixel buffers and
// compares the result with expected colours, areas and bounds. A Scene gathers everything one
// drawing needs; the scene table fills one per case and the tests hand it to DrawRasterShape and
// RasterShapeBounds. Later tests replace the table with random triangles, split squares and odd
// shapes, where a rule such as the total area or staying in bounds stands in for named pixels. The
// last one checks the matrix and colour arithmetic alone.
constexpr int kSize = 64;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0;

// Splits 0xRRGGBB into its channels, with alpha given apart: 0xFF0000 with 128 becomes {255, 0, 0,
// 128}.
RasterColor Color(uint32_t rgb, uint8_t alpha = 255)
{
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
}

// All the inputs of one drawing, with defaults that suit most cases: identity transforms, a green
// background and a clip over the whole buffer. The Add helpers return the style number that the
// edge helpers take.
struct Scene
{
    RasterShape shape;
    RasterMatrix matrix;
    RasterColorTransform cxform;
    uint32_t background = kGreen;
    RasterRect clip{0, 0, kSize, kSize};
    // Owns the bitmaps that fills point to. Each sits in its own allocation, so the pointers from
    // AddBitmap stay valid when the vector grows, and the Scene has to outlive the drawing.
    std::vector<std::unique_ptr<RasterBitmap>> bitmaps;

    int AddFill(RasterFill fill)
    {
        shape.fills.push_back(std::move(fill));
        // Style numbers count from 1, and 0 on an edge means no style. The size after the push is
        // therefore the number of the new fill.
        return static_cast<int>(shape.fills.size());
    }
    int AddSolid(uint32_t rgb, uint8_t alpha = 255)
    {
        RasterFill fill;
        fill.color = Color(rgb, alpha);
        return AddFill(fill);
    }
    int AddLine(double width, uint32_t rgb)
    {
        shape.lines.push_back({width, Color(rgb)});
        return static_cast<int>(shape.lines.size());
    }
    const RasterBitmap* AddBitmap(int width, int height, std::vector<uint32_t> pixels)
    {
        bitmaps.push_back(std::make_unique<RasterBitmap>(RasterBitmap{width, height, std::move(pixels)}));
        return bitmaps.back().get();
    }
    // Adds one straight edge. Seen along its direction with y running down, fill0 lies on the left
    // and fill1 on the right; an edge running right with fill1 set has its colour below it. A line
    // number above 0 also strokes the edge.
    void Line(double x0, double y0, double x1, double y1, int fill0, int fill1, int line = 0)
    {
        RasterEdge e;
        e.x0 = x0, e.y0 = y0, e.x1 = x1, e.y1 = y1;
        e.fill0 = fill0, e.fill1 = fill1, e.line = line;
        shape.edges.push_back(e);
    }
    void Curve(double x0, double y0, double cx, double cy, double x1, double y1, int fill0, int fill1)
    {
        // Line appends the edge and the two statements after it turn that last edge into a curve,
        // so nothing may be pushed between them.
        Line(x0, y0, x1, y1, fill0, fill1);
        shape.edges.back().curved = true;
        shape.edges.back().cx = cx, shape.edges.back().cy = cy;
    }
    // A rectangle drawn clockwise on the screen, its inside on the right.
    void Rect(double left, double top, double right, double bottom, int fill0, int fill1, int line = 0)
    {
        // Swapping top and bottom in the call reverses the direction and puts fill1 outside the
        // rectangle; the reversed hole below relies on this.
        Line(left, top, right, top, fill0, fill1, line);
        Line(right, top, right, bottom, fill0, fill1, line);
        Line(right, bottom, left, bottom, fill0, fill1, line);
        Line(left, bottom, left, top, fill0, fill1, line);
    }
};

// Stops are pairs of a position from 0 to 255 and a colour. The matrix maps the gradient's own
// square, 32768 units wide around its origin, into the shape's space.
RasterFill Gradient(RasterFillKind kind, std::vector<RasterGradientStop> stops, RasterMatrix matrix)
{
    RasterFill fill;
    fill.kind = kind;
    fill.stops = std::move(stops);
    fill.matrix = matrix;
    return fill;
}

RasterFill BitmapFill(RasterFillKind kind, const RasterBitmap* bitmap, double scale)
{
    RasterFill fill;
    fill.kind = kind;
    fill.bitmap = bitmap;
    // Sets only the diagonal, so the bitmap starts at the origin. With scale 4 the 2 x 2 quad
    // covers 8 pixels and a repeat fill starts over there: pixel (29, 25) falls on the same texel
    // as (5, 1), the green one.
    fill.matrix.a = fill.matrix.d = scale;
    return fill;
}

// 2 x 2: red, green over blue, white.
const RasterBitmap* Quad(Scene& s)
{
    // Pixels are 0xAARRGGBB, row by row from the top. Four different colours make a swapped axis
    // or channel show up at once.
    return s.AddBitmap(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
}

// Expected at a pixel: a colour within a tolerance per channel, or (when
// between is set) each channel strictly between those of two colours where
// they differ.
struct Probe
{
    int x, y;
    uint32_t color;
    int tolerance = 0;
    bool between = false;
    uint32_t other = 0;
};

// An exact match unless a tolerance is given. Blended pixels mostly get 1 or more for rounding.
Probe At(int x, int y, uint32_t color, int tolerance = 0)
{
    return {x, y, color, tolerance};
}

// For partly covered pixels whose exact share is not the point. The tolerance stays 0 because
// ExpectProbe does not read it here.
Probe Between(int x, int y, uint32_t a, uint32_t b)
{
    return {x, y, a, 0, true, b};
}

// One row of the scene table. The builder gets a fresh Scene, so cases cannot affect each other.
struct Case
{
    const char* name;
    std::function<void(Scene&)> build;
    std::vector<Probe> probes;
    // Compared with whether any pixel changed, so a case that expects nothing is checked over the
    // whole buffer and not only at its probes.
    bool paints = true; // false: nothing may change
};

// Builds the circle from eight quadratic curves. The angle grows with y running down, so the
// outline runs clockwise on the screen and its inside is on the right, where the fill goes.
void Circle(Scene& s, double cx, double cy, double r, int fill)
{
    // The control point sits where the tangents at the two ends meet, at r / cos(22.5 degrees).
    // For r = 20 that is 21.65, and the middle of the curve lies 20.06 from the centre, close
    // enough to a circle for the probes.
    const double pi = 3.14159265358979323846, step = pi / 4, reach = r / std::cos(step / 2);
    for (int i = 0; i < 8; ++i) {
        double a0 = i * step, a1 = (i + 1) * step, am = (i + 0.5) * step;
        s.Curve(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + reach * std::cos(am), cy + reach * std::sin(am),
                cx + r * std::cos(a1), cy + r * std::sin(a1), 0, fill);
    }
}

const std::vector<Case>& Cases()
{
    // Built on the first call and kept, so the reference returned stays valid for the whole run.
    static const std::vector<Case> cases = {
        {"solid square",
         [](Scene& s) { s.Rect(10, 10, 30.5, 30, 0, s.AddSolid(kRed)); },
         {At(20, 20, kRed), At(10, 10, kRed), At(29, 29, kRed), At(5, 5, kGreen), At(35, 20, kGreen),
          At(20, 30, kGreen), At(30, 20, 0x808000, 1), Between(30, 20, kRed, kGreen)}},
        {"square in twips",
         [](Scene& s) {
             // 20 units to a pixel: 200, 610 and 600 become 10, 30.5 and 30, the same square as in
             // the case before.
             s.matrix.a = s.matrix.d = 1.0 / 20;
             s.Rect(200, 200, 610, 600, 0, s.AddSolid(kRed));
         },
         {At(20, 20, kRed), At(9, 20, kGreen), Between(30, 20, kRed, kGreen)}},
        {"circle of curves",
         [](Scene& s) { Circle(s, 32, 32, 20, s.AddSolid(kBlue)); },
         {At(32, 32, kBlue), At(32, 13, kBlue), At(13, 32, kBlue), At(50, 32, kBlue), At(14, 14, kGreen),
          At(49, 49, kGreen), At(14, 49, kGreen)}},
        {"hole by fill0 on the inner edges",
         [](Scene& s) {
             int red = s.AddSolid(kRed);
             s.Rect(10, 10, 50, 50, 0, red);
             // The inner square runs the same way as the outer one, but red is on its left, which
             // is outside it. Red therefore ends there and the middle keeps the background.
             s.Rect(20, 20, 40, 40, red, 0);
         },
         {At(15, 30, kRed), At(45, 30, kRed), At(30, 30, kGreen), At(21, 21, kGreen), At(5, 5, kGreen)}},
        {"hole by a reversed inner square",
         [](Scene& s) {
             int red = s.AddSolid(kRed);
             s.Rect(10, 10, 50, 50, 0, red);
             // Red is on the right again, but the edges run the other way, so the right is outside
             // the inner square and the middle stays empty.
             s.Rect(20, 40, 40, 20, 0, red);  // counter-clockwise
         },
         {At(15, 30, kRed), At(30, 30, kGreen), At(30, 45, kRed)}},
        {"two styles sharing an edge",
         [](Scene& s) {
             s.background = kGreen;
             int red = s.AddSolid(kRed), blue = s.AddSolid(kBlue);
             s.Line(10, 10, 30.5, 10, 0, red);
             s.Line(30.5, 10, 50, 10, 0, blue);
             s.Line(50, 10, 50, 30, 0, blue);
             s.Line(50, 30, 30.5, 30, 0, blue);
             s.Line(30.5, 30, 10, 30, 0, red);
             s.Line(10, 30, 10, 10, 0, red);
             // Column 30 is cut in half by this edge. Its two halves must add up to 0x800080; any
             // green in it would be background showing through.
             s.Line(30.5, 10, 30.5, 30, blue, red);  // red on its right, blue on its left
         },
         {At(20, 20, kRed), At(40, 20, kBlue), At(30, 20, 0x800080, 1), At(30, 10, 0x800080, 1)}},
        {"shared edge of half-transparent styles blends once",
         [](Scene& s) {
             s.background = kBlack;
             int a = s.AddSolid(kWhite, 128), b = s.AddSolid(kWhite, 128);
             // Column 30 belongs half to each square. Their shares have to be added before
             // blending, which gives 0x80; blending one after the other would give about 0x70 and
             // a visible seam.
             s.Rect(10, 10, 30.5, 30, 0, a);
             s.Rect(30.5, 10, 50, 30, 0, b);
         },
         {At(20, 20, 0x808080), At(30, 20, 0x808080, 1), At(40, 20, 0x808080)}},
        {"stroke with round ends",
         [](Scene& s) { s.Line(10, 20.5, 50, 20.5, 0, 0, s.AddLine(4, kBlue)); },
         {At(30, 19, kBlue), At(30, 21, kBlue), Between(30, 18, kBlue, kGreen), Between(30, 22, kBlue, kGreen),
          At(30, 16, kGreen), At(30, 24, kGreen), At(9, 20, kBlue, 2), At(6, 20, kGreen), At(50, 20, kBlue, 2),
          At(54, 20, kGreen)}},
        {"stroke joins close the wedge outside a turn",
         [](Scene& s) {
             int line = s.AddLine(10, kBlue);
             s.Line(10, 40, 32, 40, 0, 0, line);
             // The centre of pixel (32, 43) lies past the end of the first segment and before the
             // start of this one, but only about 3.5 from the corner, within the half width of 5.
             // It is blue only if the join is filled.
             s.Line(32, 40, 54, 32, 0, 0, line);  // a turn of 20 degrees up
         },
         {At(32, 43, kBlue, 2), At(31, 44, kBlue, 2), At(33, 43, kBlue, 2), At(32, 47, kGreen)}},
        {"stroke of a square over its fill",
         [](Scene& s) { s.Rect(10, 10, 50, 50, 0, s.AddSolid(kRed), s.AddLine(2, kBlue)); },
         {At(30, 30, kRed), At(10, 30, kBlue), At(9, 30, kBlue), At(30, 49, kBlue), At(8, 8, kGreen), At(12, 30, kRed)}},
        {"stroke scales with the matrix, at least one pixel",
         [](Scene& s) {
             s.matrix.a = s.matrix.d = 1.0 / 20;
             // Width 0 scales to 0 and is raised to one pixel, while 120 scales to 6.
             int hairline = s.AddLine(0, kBlue), wide = s.AddLine(120, kRed);
             s.Line(200, 210, 1000, 210, 0, 0, hairline);  // y 10.5: one full row at 1 px
             s.Line(200, 600, 1000, 600, 0, 0, wide);      // y 30, 6 px wide: 27..33
         },
         {At(30, 10, kBlue, 1), At(30, 9, kGreen), At(30, 11, kGreen), At(30, 27, kRed, 1), At(30, 32, kRed, 1),
          At(30, 26, kGreen), At(30, 33, kGreen)}},
        {"linear gradient",
         [](Scene& s) {
             RasterMatrix m;
             // Spreads the gradient's 32768 units over 64 pixels with the middle at 32. The centre
             // of column 16 is then 16.5 / 64, about 0.26 along, so roughly a quarter of the red
             // has turned to blue: 0xBF0040.
             m.a = m.d = 64.0 / 32768, m.tx = m.ty = 32;
             s.Rect(0, 0, 64, 64, 0,
                    s.AddFill(Gradient(RasterFillKind::LinearGradient, {{0, Color(kRed)}, {255, Color(kBlue)}}, m)));
         },
         {At(0, 5, kRed, 4), At(63, 60, kBlue, 4), At(32, 10, 0x800080, 4), At(16, 40, 0xBF0040, 4)}},
        {"gradient through a colour transform",
         [](Scene& s) {
             RasterMatrix m;
             m.a = m.d = 64.0 / 32768, m.tx = m.ty = 32;
             // A factor of 256 leaves a channel as it is. Here red goes to 0 and 64 is added to
             // green, so the red end becomes 0x004000 and the blue end 0x0040FF.
             s.cxform.mulR = 0, s.cxform.addG = 64;
             s.background = kBlack;
             s.Rect(0, 0, 64, 64, 0,
                    s.AddFill(Gradient(RasterFillKind::LinearGradient, {{0, Color(kRed)}, {255, Color(kBlue)}}, m)));
         },
         {At(0, 5, 0x004000, 4), At(63, 60, 0x0040FF, 4)}},
        {"radial gradient clamped beyond its end",
         [](Scene& s) {
             RasterMatrix m;
             // The end of the gradient falls 24 pixels from (32.5, 32.5), the centre of pixel (32,
             // 32). Pixel (44, 32) is 12 away and meets the black stop at 128, (38, 32) is 6 away
             // and is mid grey, and (62, 32) is 30 away and keeps the last colour.
             m.a = m.d = 24.0 / 16384, m.tx = m.ty = 32.5;
             s.Rect(0, 0, 64, 64, 0,
                    s.AddFill(Gradient(RasterFillKind::RadialGradient,
                                       {{0, Color(kWhite)}, {128, Color(kBlack)}, {255, Color(kRed)}}, m)));
         },
         {At(32, 32, kWhite), At(44, 32, kBlack, 3), At(32, 20, kBlack, 3), At(38, 32, 0x808080, 3), At(2, 2, kRed), At(62, 32, kRed)}},
        {"bitmap repeated",
         [](Scene& s) { s.Rect(0, 0, 32, 32, 0, s.AddFill(BitmapFill(RasterFillKind::BitmapRepeat, Quad(s), 4))); },
         {At(1, 1, kRed), At(5, 1, kGreen), At(1, 5, kBlue), At(6, 6, kWhite), At(9, 1, kRed), At(13, 13, kWhite),
          At(29, 25, kGreen), At(40, 40, kGreen)}},
        {"bitmap clipped stretches its edge pixels",
         [](Scene& s) {
             s.background = kBlack;
             // The bitmap covers only the first 8 pixels of a square of 32. Beyond that its last
             // column and row go on, so (20, 1) is green and the far corner white.
             s.Rect(0, 0, 32, 32, 0, s.AddFill(BitmapFill(RasterFillKind::BitmapClipped, Quad(s), 4)));
         },
         {At(1, 1, kRed), At(5, 1, kGreen), At(20, 1, kGreen), At(1, 20, kBlue), At(20, 20, kWhite)}},
        {"bitmap through a turned matrix",
         [](Scene& s) {
             RasterFill fill = BitmapFill(RasterFillKind::BitmapRepeat, Quad(s), 0);
             // Going back from the screen, bitmap x is y / 4 and bitmap y is (8 - x) / 4. The
             // centre of pixel (1, 1) gives (0.375, 1.625), the blue texel; at (9, 1) bitmap y is
             // -0.375, which must wrap to row 1 and be blue again, not round towards 0.
             fill.matrix = {0, 4, -4, 0, 8, 0};  // a quarter turn: the bitmap's x runs down the screen
             s.Rect(0, 0, 16, 16, 0, s.AddFill(fill));
         },
         {At(1, 1, kBlue), At(5, 1, kRed), At(1, 5, kWhite), At(5, 5, kGreen), At(9, 1, kBlue)}},
        {"bitmap alpha and colour transform",
         [](Scene& s) {
             s.background = kBlack;
             // The second texel is white at alpha 128. Without its red it is 0x00FFFF, its blue
             // saturates when 255 is added, and half of that over black gives 0x008080.
             s.cxform.mulR = 0, s.cxform.addB = 255;
             s.Rect(0, 0, 32, 32, 0,
                    s.AddFill(BitmapFill(RasterFillKind::BitmapRepeat,
                                         s.AddBitmap(2, 1, {0xFFFF0000, 0x80FFFFFF}), 4)));
         },
         {At(1, 1, kBlue), At(5, 1, 0x008080, 1)}},
        {"alpha over another colour",
         [](Scene& s) {
             s.background = kBlue;
             // Red contributes 128 of 255 and the blue below keeps the other 127, hence 0x80007F.
             s.Rect(10, 10, 50, 50, 0, s.AddSolid(kRed, 128));
         },
         {At(30, 30, 0x80007F, 1), At(5, 5, kBlue)}},
        {"colour transform",
         [](Scene& s) {
             // Red 255 times 128 / 256 is 127, green becomes 255 and alpha 127. Over black this
             // leaves 127 * 127 / 255 = 63 of red and 127 of green, so 0x3F7F00.
             s.cxform.mulR = 128, s.cxform.addG = 255, s.cxform.mulA = 128;
             s.background = kBlack;
             s.Rect(10, 10, 50, 50, 0, s.AddSolid(kRed));
         },
         {At(30, 30, 0x3F7F00, 1)}},
        {"rotated and scaled",
         [](Scene& s) {
             // Turn and scale from 20 units to a pixel in one factor. The corner (400, 400) lands
             // at (32, 60.3) and the top tip at y 3.7, so row 3 is only partly red and row 2 is
             // untouched.
             const double c = std::cos(3.14159265358979323846 / 4) / 20;
             s.matrix = {c, c, -c, c, 32, 32};
             s.Rect(-400, -400, 400, 400, 0, s.AddSolid(kRed));  // a diamond, 56 px from tip to tip
         },
         {At(32, 32, kRed), At(55, 32, kRed), At(8, 32, kRed), At(32, 55, kRed), At(47, 47, kGreen),
          At(16, 16, kGreen), At(61, 32, kGreen), At(32, 2, kGreen), Between(32, 3, kRed, kGreen)}},
        {"clip honoured",
         [](Scene& s) {
             // Right and bottom are exclusive: column 19 and row 21 are painted, column 20 and row
             // 22 are not. The circle is larger than the clip on every side.
             s.clip = {10, 12, 20, 22};
             Circle(s, 32, 32, 40, s.AddSolid(kRed));
         },
         {At(10, 12, kRed), At(19, 21, kRed), At(9, 15, kGreen), At(20, 15, kGreen), At(15, 11, kGreen),
          At(15, 22, kGreen)}},
        {"clip outside the buffer is the buffer",
         [](Scene& s) {
             // The clip may reach past the buffer, and the drawing must then be limited by the
             // buffer itself.
             s.clip = {-100, -100, 1000, 1000};
             s.Rect(-50, -50, 200, 200, 0, s.AddSolid(kRed));
         },
         {At(0, 0, kRed), At(63, 63, kRed)}},
        // Malformed parts draw nothing and the rest as usual.
        {"fill style past its array",
         [](Scene& s) {
             // With a single fill only 1 is valid. Numbers 2, 7 and -3 must be ignored rather than
             // used as an index.
             s.AddSolid(kRed);
             s.Rect(10, 10, 50, 50, 0, 2);
             s.Rect(5, 5, 8, 8, -3, 7);
         },
         {At(30, 30, kGreen)},
         false},
        {"line style past its array",
         [](Scene& s) { s.Line(10, 10, 50, 50, 0, 0, 4); },
         {},
         false},
        {"not-a-number width",
         [](Scene& s) { s.Line(10, 10, 50, 50, 0, 0, s.AddLine(kNaN, kRed)); },
         {},
         false},
        {"same style on both sides",
         [](Scene& s) {
             int red = s.AddSolid(kRed);
             // With one style on both sides an edge is no boundary, so it neither starts nor ends
             // any colour.
             s.Rect(10, 10, 50, 50, red, red);
         },
         {},
         false},
        {"not-a-number and infinite coordinates",
         [](Scene& s) {
             int red = s.AddSolid(kRed);
             // The sound square comes first and must still be painted. The three edges after it
             // have to be dropped whole, since one half-used edge could spill red across its rows.
             s.Rect(40, 40, 50, 50, 0, red);
             s.Line(kNaN, 10, 20, 20, 0, red);
             s.Line(10, 10, kInf, -kInf, 0, red);
             s.Curve(10, 10, kNaN, 20, 20, 20, 0, red);
         },
         {At(45, 45, kRed), At(15, 15, kGreen)}},
        {"not-a-number matrix",
         [](Scene& s) {
             // No transformed point is usable, so the shape paints nothing at all.
             s.matrix.a = kNaN;
             s.Rect(10, 10, 50, 50, 0, s.AddSolid(kRed));
         },
         {},
         false},
        {"huge coordinates",
         [](Scene& s) {
             int red = s.AddSolid(kRed);
             // The square covers the buffer although its corners are far past the range of any
             // integer. Converting them to int before clipping would be undefined.
             s.Rect(-1e300, -1e300, 1e300, 1e300, 0, red);
             // Bulges upwards only, so it stays above the buffer and must leave the red as it is.
             s.Curve(0, 0, 1e200, -1e200, 64, 0, 0, red);
         },
         {At(0, 0, kRed), At(32, 32, kRed), At(63, 63, kRed)}},
        {"empty gradient",
         [](Scene& s) { s.Rect(10, 10, 50, 50, 0, s.AddFill(Gradient(RasterFillKind::LinearGradient, {}, {}))); },
         {},
         false},
        {"singular and not-finite paint matrices",
         [](Scene& s) {
             // A paint matrix is used backwards, from screen to paint, so it needs an inverse. The
             // determinant of nearly is 1e-600, which underflows to 0 in a double although its
             // entries are not 0; lost has an ordinary scale but no usable offset.
             RasterMatrix zero{0, 0, 0, 0, 0, 0}, nearly{1e-300, 0, 0, 1e-300, 0, 0}, lost{1, 0, 0, 1, kNaN, 0};
             s.Rect(10, 10, 20, 20, 0, s.AddFill(Gradient(RasterFillKind::RadialGradient, {{0, Color(kRed)}}, zero)));
             s.Rect(20, 20, 30, 30, 0,
                    s.AddFill(Gradient(RasterFillKind::LinearGradient, {{0, Color(kRed)}}, nearly)));
             RasterFill bitmap = BitmapFill(RasterFillKind::BitmapRepeat, Quad(s), 1);
             bitmap.matrix = lost;
             s.Rect(30, 30, 40, 40, 0, s.AddFill(bitmap));
         },
         {},
         false},
        {"null, empty and short bitmaps",
         [](Scene& s) {
             s.Rect(10, 10, 20, 20, 0, s.AddFill(BitmapFill(RasterFillKind::BitmapRepeat, nullptr, 1)));
             s.Rect(20, 20, 30, 30, 0,
                    s.AddFill(BitmapFill(RasterFillKind::BitmapClipped, s.AddBitmap(0, 0, {}), 1)));
             // Claims 16 pixels and brings one, so the size has to be compared with the pixels
             // present before any is read.
             s.Rect(30, 30, 40, 40, 0,
                    s.AddFill(BitmapFill(RasterFillKind::BitmapRepeat, s.AddBitmap(4, 4, {0xFFFF0000}), 1)));
             // Both sides are negative and their product, 6, is positive, so each side has to be
             // checked by itself.
             s.Rect(40, 40, 50, 50, 0,
                    s.AddFill(BitmapFill(RasterFillKind::BitmapRepeat, s.AddBitmap(-2, -3, {0xFFFF0000}), 1)));
         },
         {},
         false},
    };
    return cases;
}

uint32_t Channel(uint32_t rgb, int shift)
{
    return (rgb >> shift) & 0xFF;
}

std::string Hex(uint32_t rgb)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(rgb));
    return text;
}

// Compares channel by channel. For Between(30, 20, kRed, kGreen) red and green must both lie
// strictly between 0 and 255, which rules out either pure colour, while blue is 0 in both colours
// and has to stay within 1 of it.
void ExpectProbe(const Probe& p, uint32_t got)
{
    for (int shift : {16, 8, 0}) {
        int want = static_cast<int>(Channel(p.color, shift)), have = static_cast<int>(Channel(got, shift));
        if (p.between) {
            int other = static_cast<int>(Channel(p.other, shift));
            if (want == other)
                EXPECT_NEAR(have, want, 1) << "at " << p.x << "," << p.y << ": " << Hex(got);
            else
                EXPECT_TRUE(have > std::min(want, other) && have < std::max(want, other))
                    << "at " << p.x << "," << p.y << ": " << Hex(got) << " not between " << Hex(p.color) << " and "
                    << Hex(p.other);
        } else {
            EXPECT_NEAR(have, want, p.tolerance)
                << "at " << p.x << "," << p.y << ": " << Hex(got) << " for " << Hex(p.color);
        }
    }
}

// Left and top belong to the rectangle, right and bottom do not, so an empty rectangle contains no
// pixel.
bool Inside(const RasterRect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TEST(SwfRaster, Scenes)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Scene s;
        c.build(s);
        std::vector<uint32_t> pixels(kSize * kSize, s.background);
        RasterTarget target{pixels.data(), kSize, kSize, kSize, s.clip};
        // The Scene still owns the bitmaps its fills point to, so it has to live through this
        // call.
        DrawRasterShape(target, s.shape, s.matrix, s.cxform);
        for (const Probe& p : c.probes)
            ExpectProbe(p, pixels[p.y * kSize + p.x]);

        RasterRect bounds = RasterShapeBounds(s.shape, s.matrix);
        // Starts inside out, so the first changed pixel sets all four sides: (10, 12) gives {10,
        // 12, 11, 13}. If no pixel changes it stays empty, which the check against paints uses.
        RasterRect painted{kSize, kSize, 0, 0};
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Change is judged by colour, so a scene whose paint matches its background would
                // count as unpainted. Backgrounds have to differ from the paint.
                if (pixels[y * kSize + x] == s.background)
                    continue;
                // ASSERT ends the test at the first stray pixel, instead of reporting up to 4096
                // of them.
                ASSERT_TRUE(Inside(s.clip, x, y)) << "outside the clip at " << x << "," << y;
                ASSERT_TRUE(Inside(bounds, x, y)) << "outside the bounds at " << x << "," << y;
                painted = {std::min(painted.left, x), std::min(painted.top, y), std::max(painted.right, x + 1),
                           std::max(painted.bottom, y + 1)};
            }
        }
        EXPECT_EQ(!painted.Empty(), c.paints);
        // Bounds within a few pixels of what was painted (where the shape
        // lies wholly inside the buffer and the clip).
        if (!painted.Empty() && bounds.left >= 0 && bounds.top >= 0 && bounds.right <= kSize &&
            bounds.bottom <= kSize && s.clip.left <= 0 && s.clip.right >= kSize) {
            // The bounds have to contain the paint and may exceed it by 3 pixels a side. If part
            // of the shape were cut off, the gap would say nothing about the bounds, hence the
            // condition.
            EXPECT_GE(painted.left - bounds.left, 0);
            EXPECT_LE(painted.left - bounds.left, 3);
            EXPECT_LE(painted.top - bounds.top, 3);
            EXPECT_LE(bounds.right - painted.right, 3);
            EXPECT_LE(bounds.bottom - painted.bottom, 3);
        }
    }
}

// Exact bounds, where the scenes only allow a margin.
TEST(SwfRaster, BoundsOfShapes)
{
    struct Row
    {
        const char* name;
        std::function<void(Scene&)> build;
        // Left empty when the shape has no bounds. Then only emptiness is compared, since the
        // sides of an empty result are not fixed.
        RasterRect expected;
    };
    // Expected sides are rounded outwards with one more pixel added. The square from 10 to 20.5
    // gives 9 and 22. The stroke of width 4 first grows by 2 on all sides, so its left is 10 - 2 -
    // 1 = 7 and its right 20 + 2 + 1 = 23.
    const Row rows[] = {
        {"empty shape", [](Scene&) {}, {}},
        {"edges without styles", [](Scene& s) { s.Rect(10, 10, 20, 20, 0, 0); }, {}},
        {"square", [](Scene& s) { s.Rect(10, 10, 20.5, 20, 0, s.AddSolid(kRed)); }, {9, 9, 22, 21}},
        // The curve's extreme (y 15 at t = 0.5), not its control point (y 20).
        {"curve", [](Scene& s) { s.Curve(10, 10, 15, 20, 20, 10, 0, s.AddSolid(kRed)); }, {9, 9, 21, 16}},
        {"stroke", [](Scene& s) { s.Line(10, 10, 20, 10, 0, 0, s.AddLine(4, kRed)); }, {7, 7, 23, 13}},
        {"not-a-number matrix",
         [](Scene& s) {
             s.matrix.tx = kNaN;
             s.Rect(10, 10, 20, 20, 0, s.AddSolid(kRed));
         },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scene s;
        row.build(s);
        RasterRect r = RasterShapeBounds(s.shape, s.matrix);
        if (row.expected.Empty()) {
            EXPECT_TRUE(r.Empty());
            continue;
        }
        EXPECT_EQ(r.left, row.expected.left);
        EXPECT_EQ(r.top, row.expected.top);
        EXPECT_EQ(r.right, row.expected.right);
        EXPECT_EQ(r.bottom, row.expected.bottom);
    }
}

// Unusable targets and hostile amounts of work: no crash, a bounded time.
TEST(SwfRaster, HostileWorkIsBounded)
{
    Scene s;
    int red = s.AddSolid(kRed);
    // Each of the 20000 curves runs from x -1e6 to 1e6 with a control point at 1e7. Work that
    // followed their length rather than the 64 pixels of the buffer would take far too long.
    for (int i = 0; i < 20000; ++i)
        s.Curve(-1e6, i % 64, 1e7, -1e7 + i, 1e6, 64 - i % 64, 0, red);
    // A stroke 1e12 wide asks the same of the stroking code.
    s.Rect(0, 0, 64, 64, 0, red, s.AddLine(1e12, kBlue));
    std::vector<uint32_t> pixels(kSize * kSize, kGreen);
    RasterTarget target{pixels.data(), kSize, kSize, kSize, {0, 0, kSize, kSize}};
    auto start = std::chrono::steady_clock::now();
    DrawRasterShape(target, s.shape, s.matrix, s.cxform);
    // A generous ceiling that tells bounded work from runaway work even on a slow machine; it does
    // not measure speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

    // From here on there is nothing to compare: the calls only have to return without touching
    // memory they were not given.
    RasterTarget none{nullptr, kSize, kSize, kSize, {0, 0, kSize, kSize}};
    DrawRasterShape(none, s.shape, s.matrix, s.cxform);
    RasterFillRect(none, {0, 0, kSize, kSize}, Color(kRed));
    // The last of the three sizes is half the others, so rows of 64 pixels do not fit the layout
    // described.
    RasterTarget narrow{pixels.data(), kSize, kSize, kSize / 2, {0, 0, kSize, kSize}};
    DrawRasterShape(narrow, s.shape, s.matrix, s.cxform);
}

TEST(SwfRaster, FillRectKeepsToTheClip)
{
    std::vector<uint32_t> pixels(kSize * kSize, kGreen);
    RasterTarget target{pixels.data(), kSize, kSize, kSize, {4, 4, 8, 8}};
    // The rectangle and the clip share columns 4 to 7 and rows 6 to 7. The probes take two
    // opposite corners of that area and then pixels just above, right of and below it.
    RasterFillRect(target, {-10, 6, 100, 100}, Color(kRed));
    EXPECT_EQ(pixels[6 * kSize + 4], kRed);
    EXPECT_EQ(pixels[7 * kSize + 7], kRed);
    EXPECT_EQ(pixels[5 * kSize + 5], kGreen);
    EXPECT_EQ(pixels[6 * kSize + 8], kGreen);
    EXPECT_EQ(pixels[8 * kSize + 5], kGreen);
}

// Exact-area coverage: white triangles over black sum to their area (up to
// each edge pixel's rounding), whichever way they wind.
TEST(SwfRaster, CoverageSumsToTheArea)
{
    // A fixed seed repeats the triangles from run to run. The generator's numbers are the same
    // everywhere, but the distribution may differ between standard libraries, and the triangles
    // with it.
    std::mt19937 random(23);
    // Keeps the triangles 2 pixels away from the border, so none of their area is cut off and lost
    // from the sum.
    std::uniform_real_distribution<double> coordinate(2, kSize - 2);
    for (int i = 0; i < 200; ++i) {
        Scene s;
        double x[3], y[3];
        for (int k = 0; k < 3; ++k)
            x[k] = coordinate(random), y[k] = coordinate(random);
        int white = s.AddSolid(kWhite);
        // Odd triangles carry white on the left and even ones on the right, while the winding is
        // random. White thus often sits on the side facing away from the triangle, and the
        // triangle must still be what is filled.
        for (int k = 0; k < 3; ++k)
            s.Line(x[k], y[k], x[(k + 1) % 3], y[(k + 1) % 3], i % 2 ? white : 0, i % 2 ? 0 : white);
        // Half the cross product of two sides: corners (0, 0), (4, 0) and (0, 3) give 12 / 2 = 6.
        // The absolute value removes the winding.
        double area = std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0])) / 2;
        // Longer outlines cross more pixels and round more often, so the tolerance grows with the
        // perimeter: 100 pixels allow about 0.26.
        double perimeter = 0;
        for (int k = 0; k < 3; ++k)
            perimeter += std::hypot(x[(k + 1) % 3] - x[k], y[(k + 1) % 3] - y[k]);
        std::vector<uint32_t> pixels(kSize * kSize, kBlack);
        RasterTarget target{pixels.data(), kSize, kSize, kSize, {0, 0, kSize, kSize}};
        DrawRasterShape(target, s.shape, s.matrix, s.cxform);
        double sum = 0;
        // White over black makes each channel the pixel's coverage times 255, so one channel is
        // enough.
        for (uint32_t p : pixels)
            sum += Channel(p, 8) / 255.0;
        // Each pixel an edge crosses may round by half a level; corners add a few.
        ASSERT_NEAR(sum, area, (perimeter + 8) * 0.5 / 255 + 0.05) << "triangle " << i;
    }
}

// Two styles either side of one random edge through a square: every pixel
// inside is shared between them with nothing of the background left.
TEST(SwfRaster, SharedEdgesLeaveNoSeam)
{
    std::mt19937 random(7);
    // Keeps both ends of the split at least 2 pixels from the corners of the square from 8 to 56,
    // so each colour has some room.
    std::uniform_real_distribution<double> along(10, 54);
    for (int i = 0; i < 100; ++i) {
        Scene s;
        int red = s.AddSolid(kRed), blue = s.AddSolid(kBlue);
        double top = along(random), bottom = along(random);
        s.Line(8, 8, top, 8, 0, red);
        s.Line(top, 8, 56, 8, 0, blue);
        s.Line(56, 8, 56, 56, 0, blue);
        s.Line(56, 56, bottom, 56, 0, blue);
        s.Line(bottom, 56, 8, 56, 0, red);
        s.Line(8, 56, 8, 8, 0, red);
        // The only edge with a style on both sides. It runs downwards, so red on its right is the
        // left part of the square.
        s.Line(top, 8, bottom, 56, blue, red);
        std::vector<uint32_t> pixels(kSize * kSize, kGreen);
        RasterTarget target{pixels.data(), kSize, kSize, kSize, {0, 0, kSize, kSize}};
        DrawRasterShape(target, s.shape, s.matrix, s.cxform);
        for (int y = 8; y < 56; ++y) {
            for (int x = 8; x < 56; ++x) {
                uint32_t p = pixels[y * kSize + x];
                // Blending the two colours one after the other would leave a quarter of the green
                // in a pixel split in half, about 64, far above the 1 allowed for rounding.
                ASSERT_LE(Channel(p, 8), 1u) << "seam at " << x << "," << y << " of split " << i;
                // The shares of red and blue must add up to a full pixel; 2 allows for rounding
                // each of them.
                ASSERT_NEAR(int(Channel(p, 16) + Channel(p, 0)), 255, 2) << "at " << x << "," << y;
            }
        }
    }
}

// Random shapes, open outlines, odd styles and matrices included: whatever
// they paint stays inside the clip and inside their bounds.
TEST(SwfRaster, RandomShapesStayInTheirBounds)
{
    std::mt19937 random(1);
    // Gives 0 to n - 1, so n has to be above 0.
    auto pick = [&](int n) { return static_cast<int>(random() % n); };
    // One call in 40 gives not-a-number and one in 40 a huge value of either sign. The rest reach
    // well past the buffer, so shapes also cross its border.
    auto coordinate = [&]() {
        switch (pick(40)) {
        case 0:
            return kNaN;
        case 1:
            return pick(2) ? 1e12 : -1e12;
        default:
            return std::uniform_real_distribution<double>(-40, 100)(random);
        }
    };
    int painting = 0;
    for (int i = 0; i < 400; ++i) {
        Scene s;
        const RasterBitmap* quad = Quad(s);
        // Adds 0 to 3 fills while the edges below pick styles 0 to 4, so some edges refer to fills
        // that do not exist.
        for (int f = pick(4); f > 0; --f) {
            switch (pick(3)) {
            case 0:
                s.AddSolid(random() & 0xFFFFFF, static_cast<uint8_t>(random()));
                break;
            case 1:
                s.AddFill(Gradient(pick(2) ? RasterFillKind::LinearGradient : RasterFillKind::RadialGradient,
                                   {{0, Color(kRed)}, {uint8_t(random()), Color(kBlue, 100)}},
                                   {0.002 * pick(5), 0.001, -0.001, 0.002, 32, 32}));
                break;
            default:
                // The scale runs from -4 to 4, so it includes mirrored bitmaps and 0, which has no
                // inverse.
                s.AddFill(BitmapFill(pick(2) ? RasterFillKind::BitmapRepeat : RasterFillKind::BitmapClipped, quad,
                                     pick(9) - 4));
            }
        }
        for (int l = pick(3); l > 0; --l)
            s.AddLine(pick(8), random() & 0xFFFFFF);
        for (int e = pick(12); e > 0; --e) {
            // The compiler may evaluate these arguments in any order, and each one draws from the
            // generator. The same seed can therefore give other shapes with another compiler, so a
            // shape number in a failure holds for that build.
            s.Line(coordinate(), coordinate(), coordinate(), coordinate(), pick(5), pick(5), pick(4));
            if (pick(2)) {
                s.shape.edges.back().curved = true;
                s.shape.edges.back().cx = coordinate(), s.shape.edges.back().cy = coordinate();
            }
        }
        // Up to a little more than a full turn, with a scale from 0.3 to 2.2.
        double turn = std::uniform_real_distribution<double>(0, 6.3)(random), scale = 0.3 + pick(20) / 10.0;
        s.matrix = {scale * std::cos(turn), scale * std::sin(turn), -scale * std::sin(turn),
                    scale * std::cos(turn), double(pick(40)),       double(pick(40))};
        // Alpha factors reach 299, past the 256 that leaves alpha unchanged, and red may be
        // lowered as well as raised.
        s.cxform.mulA = pick(300), s.cxform.addR = pick(200) - 100;
        // Left and top run from -8 to 31, right and bottom from 20 to 79. The clip can reach
        // outside the buffer or be empty, and then nothing at all may change.
        s.clip = {pick(40) - 8, pick(40) - 8, 20 + pick(60), 20 + pick(60)};
        s.background = 0x123456;

        std::vector<uint32_t> pixels(kSize * kSize, s.background);
        RasterTarget target{pixels.data(), kSize, kSize, kSize, s.clip};
        DrawRasterShape(target, s.shape, s.matrix, s.cxform);
        RasterRect bounds = RasterShapeBounds(s.shape, s.matrix);
        bool painted = false;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (pixels[y * kSize + x] == s.background)
                    continue;
                painted = true;
                ASSERT_TRUE(Inside(s.clip, x, y)) << "shape " << i << " outside its clip at " << x << "," << y;
                ASSERT_TRUE(Inside(bounds, x, y)) << "shape " << i << " outside its bounds at " << x << "," << y;
            }
        }
        // Counts the shapes that changed at least one pixel.
        painting += painted;
    }
    // Without this the test would also pass if nothing were ever drawn, since the bounds are
    // checked only at changed pixels.
    EXPECT_GT(painting, 100); // the table draws, not only refuses
}

TEST(SwfRaster, MatrixAndColourHelpers)
{
    // Followed with the point (1, 1): the scale gives (2, 3), the quarter turn (-3, 2) and the
    // move (7, 22), the sums expected below. The first argument of MultiplyRasterMatrix is applied
    // first, and swapping the two would change the result.
    RasterMatrix scale{2, 0, 0, 3, 0, 0}, move{1, 0, 0, 1, 10, 20}, turn{0, 1, -1, 0, 0, 0};
    RasterMatrix m = MultiplyRasterMatrix(MultiplyRasterMatrix(scale, turn), move); // scale, turn, then move
    EXPECT_DOUBLE_EQ(m.a * 1 + m.c * 1 + m.tx, 10 - 3);
    EXPECT_DOUBLE_EQ(m.b * 1 + m.d * 1 + m.ty, 20 + 2);

    // Red 100 becomes 100 * 128 / 256 + 10 = 60 through inner and 60 * 2 - 20 = 100 through outer.
    // Combined, the factor is 256 and the offset 0, which gives 100 again.
    RasterColorTransform inner, outer;
    inner.mulR = 128, inner.addR = 10, inner.mulA = 128;
    outer.mulR = 512, outer.addR = -20, outer.addG = 30;
    RasterColorTransform both = CombineColorTransforms(inner, outer);
    RasterColor c = ApplyColorTransform(both, {100, 5, 7, 200});
    // Both ways agree only while no channel hits its limit between the steps, because the stepwise
    // way clamps there. New values here have to keep the inner result within 0 to 255.
    RasterColor stepwise = ApplyColorTransform(outer, ApplyColorTransform(inner, {100, 5, 7, 200}));
    EXPECT_EQ(c.r, 100);
    EXPECT_EQ(c.r, stepwise.r);
    EXPECT_EQ(c.g, stepwise.g);
    EXPECT_EQ(c.b, stepwise.b);
    EXPECT_EQ(c.a, stepwise.a);

    // Nested factors far past any channel's range saturate without overflow.
    RasterColorTransform huge;
    huge.mulR = huge.mulG = 32767, huge.addB = -32768;
    RasterColorTransform nested = huge;
    // Seven factors of about 128 multiply to roughly 2 to the power of 49, far past 32 bits, so
    // the combining has to limit them or calculate wider. Red then saturates at 255, green stays 0
    // because its input is 0, and the negative offsets hold blue at 0.
    for (int i = 0; i < 6; ++i)
        nested = CombineColorTransforms(nested, huge);
    RasterColor saturated = ApplyColorTransform(nested, {1, 0, 255, 255});
    EXPECT_EQ(saturated.r, 255);
    EXPECT_EQ(saturated.g, 0);
    EXPECT_EQ(saturated.b, 0);
}

} // namespace

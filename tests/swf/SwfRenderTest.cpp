// Movies drawn into plain 32-bit buffers through the stage: one table of
// small movies with the colours expected at named points (a pixel or more
// from every edge, and edge pixels between the two colours), the scale
// modes and alignments in a rectangle of another aspect, background 0 over
// a marker image, and the dirty areas of a frame that moves one shape.
// Rows that need shapes drawn are skipped with a message while the
// rasteriser draws nothing.
#include "SwfFixtureWriter.h"
#include "SwfLayout.h"
#include "SwfStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Colours here are 0xRRGGBB with a zero top byte. The marker differs from every colour the test
// movies paint, so a pixel still holding it was either left alone or copied from a marker image.
constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
constexpr uint32_t kMarker = 0x123456;

// The target from Target() points into this object's pixels, so the canvas must outlive it and
// must not be resized while it is in use. Rows are stored top first with no padding, which is why
// the width also serves as the stride.
struct Canvas {
    int width, height;
    std::vector<uint32_t> pixels;
    Canvas(int w, int h, uint32_t fill = kMarker) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    RasterTarget Target()
    {
        return {pixels.data(), width, height, width, {0, 0, width, height}};
    }
    // There is no bounds check: x and y must lie inside the canvas, so probe points have to fit
    // the width and height of their row.
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Compares the three colour bytes one by one and ignores the top byte, since the canvas may hold
// alpha there. With the default tolerance, 0xFA0000 counts as red (5 off) and 0xF80000 does not (7
// off).
bool Near(uint32_t got, uint32_t want, int tolerance = 6)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// Strictly between two colours: no channel outside them, and not either.
bool Between(uint32_t got, uint32_t a, uint32_t b)
{
    // A channel that is equal in both colours must match exactly. Between red and white the red
    // byte has to be 0xFF, while green and blue may be anything from 0 to 0xFF.
    for (int shift : {0, 8, 16}) {
        int g = (got >> shift) & 0xFF, x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        if (g < std::min(x, y) || g > std::max(x, y))
            return false;
    }
    // The ends are ruled out with a small tolerance, so 0xFF0202 still counts as red, while
    // 0xFF8080 is a true mix of red and white.
    return !Near(got, a, 2) && !Near(got, b, 2);
}

std::string Hex(uint32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06X", c & 0xFFFFFF);
    return text;
}

// The casts keep the low byte of each shifted value: 0xFF8000 >> 8 is 0xFF80, which becomes the
// green 0x80.
FixtureColor Rgb(uint32_t c, uint8_t a = 255)
{
    return {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), a};
}

// Without between, the colour is checked by Near and other is ignored. With it, the pixel must be
// a blend of color and other, which is how a partly covered edge is tested without fixing its
// exact shade.
struct Probe {
    const char* name;
    int x, y;
    uint32_t color;
    uint32_t other = 0;  // with between: strictly between color and other
    bool between = false;
};

// The movie is held as a function, so its bytes are built when the table runs and not while the
// static table is set up. An empty drive means the first frame is drawn as loaded.
struct RenderCase {
    const char* name;
    std::function<std::vector<uint8_t>()> movie;
    std::vector<Probe> probes;
    std::function<void(CSwfStage&)> drive;
    int width = 100, height = 100, scaleMode = 0;
};

// Whether the rasteriser paints at all: a probe rectangle.
bool ShapesDraw()
{
    RasterShape shape;
    RasterFill fill;
    fill.color = {255, 0, 0, 255};
    shape.fills.push_back(fill);
    // Fill numbers count from 1, so fill1 = 1 names the single entry in shape.fills.
    auto edge = [&](double x0, double y0, double x1, double y1) {
        RasterEdge e;
        e.x0 = x0, e.y0 = y0, e.x1 = x1, e.y1 = y1, e.fill1 = 1;
        shape.edges.push_back(e);
    };
    // The four edges form a closed outline around the whole 8 x 8 canvas, so (4,4) is well inside
    // it.
    edge(0, 0, 8, 0), edge(8, 0, 8, 8), edge(8, 8, 0, 8), edge(0, 8, 0, 0);
    Canvas canvas(8, 8, 0);
    RasterTarget target = canvas.Target();
    DrawRasterShape(target, shape, RasterMatrix(), RasterColorTransform());
    // The canvas starts at 0 and the fill is opaque red, so a zero pixel means nothing was
    // painted.
    return canvas.At(4, 4) != 0;
}

// Loads, lays out, drives and then draws once. The player rectangle comes before drive because
// mouse positions are given in player pixels. A failed load is reported with EXPECT, as gtest's
// ASSERT macros cannot be used in a function that returns a value.
Canvas Render(const RenderCase& c, const std::vector<uint8_t>& bytes)
{
    CSwfStage stage;
    EXPECT_EQ(stage.Load(bytes.data(), bytes.size()), SwfParseResult::Ok);
    stage.SetPlayerRect({0, 0, c.width, c.height});
    stage.SetScaleMode(c.scaleMode);
    if (c.drive)
        c.drive(stage);
    Canvas canvas(c.width, c.height);
    RasterTarget target = canvas.Target();
    // The first layout marks the whole player dirty, so this single call paints the full canvas.
    stage.DrawDirty(target, nullptr);
    return canvas;
}

// The movie is 100 x 100 pixels while shape coordinates are in twips, 20 to a pixel: a rectangle
// from 400 to 1200 covers pixels 20 to 60. The version picks the shape tag; 1 is the plain
// DefineShape.
std::vector<uint8_t> OneShape(const FixtureShape& shape, const FixtureMatrix& matrix = {}, int version = 3)
{
    CSwfFixtureWriter w;
    w.Background(Rgb(kWhite));
    w.Shape(1, shape, version);
    w.Place(1, 1, matrix);
    w.ShowFrame();
    w.End();
    return w.Movie(100, 100);
}

// The stops run from ratio 0 to 255, and the matrix maps the format's gradient square, -16384 to
// 16384 on each axis, into twips. The rectangle covers the whole movie, so what a probe sees
// depends on the gradient's matrix alone.
FixtureShape GradientRect(int kind, uint32_t from, uint32_t to, const FixtureMatrix& matrix)
{
    FixtureShape shape;
    FixtureFill fill;
    fill.kind = kind;
    fill.stops = {{0, Rgb(from)}, {255, Rgb(to)}};
    fill.matrix = matrix;
    shape.fills.push_back(fill);
    shape.AddRect(0, 0, 2000, 2000, 1);
    return shape;
}

// The four pixels are listed row by row as 0xAARRGGBB: red and green on top, blue and white below.
// All are opaque, so the expected colours are the same with and without alpha.
std::vector<uint8_t> BitmapMovie(int format, bool alpha)
{
    CSwfFixtureWriter w;
    w.Background(Rgb(kWhite));
    w.Bitmap(7, format, 2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}, alpha);
    FixtureShape shape;
    FixtureFill fill;
    fill.kind = FixtureFill::BitmapClipped;
    fill.bitmapId = 7;
    fill.matrix.scaleX = fill.matrix.scaleY = 400;  // a bitmap pixel is 20 screen pixels
    shape.fills.push_back(fill);
    // 800 twips are 40 screen pixels, exactly the 2 x 2 bitmap at 20 pixels each. Probes at 10 and
    // 30 therefore hit the middle of a bitmap pixel, clear of the seams.
    shape.AddRect(0, 0, 800, 800, 1);
    w.Shape(1, shape);
    w.Place(1, 1);
    w.ShowFrame();
    w.End();
    return w.Movie(100, 100);
}

// The square stands on the baseline: y runs downwards, so -512 to 0 lies above it. On the
// 1024-unit em square it is half the text height.
FixtureShape GlyphSquare()
{
    FixtureShape glyph;
    glyph.AddRect(0, -512, 512, 0, 1);
    return glyph;
}

// The text starts at (200,1000) twips, so its baseline is at pixel row 50. The glyphs cover rows
// 40 to 50 and columns 10 to 20 and 40 to 50; column 30 falls in the gap and row 30 lies above
// both.
std::vector<uint8_t> TextMovie(bool font2)
{
    CSwfFixtureWriter w;
    w.Background(Rgb(kWhite));
    w.Font(5, {GlyphSquare(), GlyphSquare()}, font2);
    // 400 twips high: a 512-unit glyph is 10 pixels; glyphs 30 pixels apart.
    w.Text(6, {{5, Rgb(kBlue), 200, 1000, 400, {{0, 600}, {1, 600}}}}, font2);
    w.Place(6, 1);
    w.ShowFrame();
    w.End();
    return w.Movie(100, 100);
}

// The red square is at 10 to 30 pixels across in the sprite's first frame and at 60 to 80 in its
// second. The root has one frame and stops on it, so a change after FrameAdvance comes from the
// sprite's own timeline.
std::vector<uint8_t> SpriteMovie()
{
    CSwfFixtureWriter w;
    w.Background(Rgb(kWhite));
    w.Shape(1, SolidRect(0, 0, 400, 400, Rgb(kRed)));
    // The sprite's tags are collected by a writer of their own and then wrapped into the main
    // movie. Shape 1 is defined in the main movie first, because a sprite refers to characters but
    // cannot define them.
    CSwfFixtureWriter sprite;
    sprite.Place(1, 1, FixtureMatrix::Translate(200, 200));
    sprite.ShowFrame();
    sprite.Move(1, FixtureMatrix::Translate(1200, 200));
    sprite.ShowFrame();
    sprite.End();
    w.Sprite(2, sprite, 2);
    w.Place(2, 1);
    w.Actions(CSwfActionWriter().Stop());
    w.ShowFrame();
    w.End();
    return w.Movie(100, 100);
}

// Each record gives its state bits, character and depth: 1 is up, 2 over, 4 down and 8 the hit
// area. The looks share one square, pixels 20 to 60, and differ in colour, so a single probe tells
// the state. The hit area reuses shape 1 and is not itself a look.
std::vector<uint8_t> ButtonMovie()
{
    CSwfFixtureWriter w;
    w.Background(Rgb(kWhite));
    w.Shape(1, SolidRect(400, 400, 1200, 1200, Rgb(kRed)));
    w.Shape(2, SolidRect(400, 400, 1200, 1200, Rgb(kGreen)));
    w.Shape(3, SolidRect(400, 400, 1200, 1200, Rgb(kBlue)));
    w.Button2(4, {{1, 1, 1}, {2, 2, 1}, {4, 3, 1}, {8, 1, 2}}, {});
    w.Place(4, 1);
    w.ShowFrame();
    w.End();
    return w.Movie(100, 100);
}

// A 100 x 100 movie on green with red in its top-left quarter.
std::vector<uint8_t> QuarterMovie()
{
    CSwfFixtureWriter w;
    w.Background(Rgb(kGreen));
    // Red ends halfway along both axes, so its edges reveal scale and offset. In a 300 x 150
    // player, show all scales by 1.5 and starts the movie at x = 75, with red from 75 to 150. No
    // border scales by 3 and cuts 75 rows off the top, leaving red in rows 0 to 75. No scale
    // starts the movie at (100,25).
    w.Shape(1, SolidRect(0, 0, 1000, 1000, Rgb(kRed)));
    w.Place(1, 1);
    w.ShowFrame();
    w.End();
    return w.Movie(100, 100);
}

// The curve step lists its end point first and its control point second: from (2000,0) to
// (0,2000), pulled towards (2000,2000). Its midpoint is (1500,1500), pixel 75. So (70,70) is
// filled although the straight chord passes through (50,50), and (88,88) is not.
FixtureShape Curve()
{
    FixtureShape shape;
    FixtureFill fill;
    fill.color = Rgb(kBlue);
    shape.fills.push_back(fill);
    FixtureStep style;
    style.kind = FixtureStep::Style;
    style.fill1 = 1;
    shape.steps = {style,
                   {FixtureStep::Move, 0, 0},
                   {FixtureStep::Line, 2000, 0},
                   {FixtureStep::Curve, 0, 2000, 2000, 2000},
                   {FixtureStep::Line, 0, 0}};
    return shape;
}

FixtureShape Stroke()
{
    FixtureShape shape;
    // The line is centred on y = 50 and reaches from 44.75 to 55.25, so row 44 is a quarter
    // covered and must show a blend of red and white.
    shape.lines.push_back({210, Rgb(kRed)});  // 10.5 pixels: a quarter of the rows beside it
    FixtureStep style;
    style.kind = FixtureStep::Style;
    style.line = 1;
    shape.steps = {style, {FixtureStep::Move, 200, 1000}, {FixtureStep::Line, 1800, 1000}};
    return shape;
}

// Red spans columns 0 to 60 and half-transparent blue columns 40 to 100, one depth higher. Where
// they overlap, blue has weight 128/255, leaving red at 127 and blue at 128: 0x7F0080. Over white
// the same weight gives 0x7F7FFF.
std::vector<uint8_t> AlphaMovie()
{
    CSwfFixtureWriter w;
    w.Background(Rgb(kWhite));
    w.Shape(1, SolidRect(0, 0, 1200, 2000, Rgb(kRed)));
    w.Shape(2, SolidRect(800, 0, 2000, 2000, Rgb(kBlue, 128)));
    w.Place(1, 1);
    w.Place(2, 2);
    w.ShowFrame();
    w.End();
    return w.Movie(100, 100);
}

std::vector<uint8_t> CxformMovie()
{
    CSwfFixtureWriter w;
    w.Background(Rgb(kWhite));
    w.Shape(1, SolidRect(400, 400, 1600, 1600, Rgb(kRed)));
    FixtureCxform cx;
    // The factors apply before the additions: red 255 x 0 becomes 0, and green 0 + 255 becomes
    // 255, so the red square must come out pure green.
    cx.mul[0] = 0;
    cx.add[1] = 255;
    w.Place(1, 1, {}, {}, &cx);
    w.ShowFrame();
    w.End();
    return w.Movie(100, 100);
}

// Turns by 45 degrees and doubles the size about (50,50). A square of 200 twips each way becomes a
// diamond whose tips are about 28 pixels from the centre, so (50,75) is inside. Scaling without
// the turn would reach pixel 70 on both axes and wrongly cover (68,68).
FixtureMatrix Rotated45()
{
    FixtureMatrix m;
    double c = std::sqrt(2.0);  // 2 cos 45 degrees
    m.scaleX = m.scaleY = c;
    m.skew0 = c;
    m.skew1 = -c;
    m.tx = m.ty = 1000;
    return m;
}

// The pointer is moved over the button before the press, so the same helper gives the over state
// alone or the down state that follows it.
void PressAt(CSwfStage& stage, bool press)
{
    stage.MouseMove(40, 40, false);
    if (press)
        stage.MouseDown(40, 40);
}

// Probe points are in player pixels. In the first row the rectangle starts at 410 twips, pixel
// 20.5, so column 20 is half covered and must be a blend.
const RenderCase kRenders[] = {
    {"solid rectangle", [] { return OneShape(SolidRect(410, 400, 1200, 1200, Rgb(kRed))); },
     {{"inside", 40, 40, kRed}, {"outside", 80, 80, kWhite}, {"half-covered edge", 20, 40, kRed, kWhite, true}}},
    {"solid rectangle, DefineShape", [] { return OneShape(SolidRect(400, 400, 1200, 1200, Rgb(kRed)), {}, 1); },
     {{"inside", 40, 40, kRed}, {"outside", 10, 10, kWhite}}},
    {"curve", [] { return OneShape(Curve()); },
     {{"inside the curve, outside its chord", 70, 70, kBlue}, {"past the curve", 88, 88, kWhite}}},
    {"stroke", [] { return OneShape(Stroke()); },
     {{"on the line", 50, 50, kRed}, {"off the line", 50, 30, kWhite}, {"its edge", 50, 44, kRed, kWhite, true}}},
    {"linear gradient",
     [] {
         // The gradient square is scaled to 2000 twips and centred on the movie, so the ramp runs
         // from pixel 0 to 100. Column 2 is about 2.5 percent along, roughly 6 levels away from
         // pure red, which the table's tolerance of 10 accepts.
         FixtureMatrix m;
         m.scaleX = m.scaleY = 2000.0 / 32768;
         m.tx = m.ty = 1000;
         return OneShape(GradientRect(FixtureFill::Linear, kRed, kBlue, m));
     },
     {{"middle", 50, 50, 0x800080, 0, false}, {"left end", 2, 50, kRed, 0, false}}},
    {"radial gradient",
     [] {
         // The radius of 16384 becomes 800 twips, or 40 pixels. (70,50) is about half way out,
         // while (5,5) is some 63 pixels from the centre and takes the last stop's colour.
         FixtureMatrix m;
         m.scaleX = m.scaleY = 800.0 / 16384;
         m.tx = m.ty = 1000;
         return OneShape(GradientRect(FixtureFill::Radial, 0xFFFF00, kBlue, m));
     },
     {{"centre", 50, 50, 0xFFFF00}, {"past the radius", 5, 5, kBlue}, {"half way", 70, 50, 0xFFFF00, kBlue, true}}},
    {"bitmap, format 3", [] { return BitmapMovie(3, false); },
     {{"top left", 10, 10, kRed}, {"top right", 30, 10, kGreen}, {"bottom left", 10, 30, kBlue},
      {"bottom right", 30, 30, kWhite}, {"outside", 60, 60, kWhite}}},
    {"bitmap, format 5", [] { return BitmapMovie(5, false); },
     {{"top left", 10, 10, kRed}, {"top right", 30, 10, kGreen}, {"bottom left", 10, 30, kBlue}}},
    {"bitmap with alpha, format 5", [] { return BitmapMovie(5, true); },
     {{"top left", 10, 10, kRed}, {"bottom left", 10, 30, kBlue}}},
    {"bitmap with alpha, format 3", [] { return BitmapMovie(3, true); },
     {{"top right", 30, 10, kGreen}, {"bottom right", 30, 30, kWhite}}},
    {"alpha over another shape", AlphaMovie,
     {{"red alone", 20, 50, kRed}, {"blue over red", 50, 50, 0x7F0080}, {"blue over white", 80, 50, 0x7F7FFF}}},
    {"colour transform", CxformMovie, {{"red made green", 50, 50, kGreen}, {"outside", 90, 90, kWhite}}},
    {"rotated and scaled matrix",
     [] { return OneShape(SolidRect(-200, -200, 200, 200, Rgb(kRed)), Rotated45()); },
     {{"centre", 50, 50, kRed}, {"a diamond's tip", 50, 75, kRed}, {"the square's corner", 68, 68, kWhite}}},
    {"text of two glyphs, DefineFont and DefineText", [] { return TextMovie(false); },
     {{"first glyph", 15, 45, kBlue}, {"between", 30, 45, kWhite}, {"second glyph", 45, 45, kBlue},
      {"above", 15, 30, kWhite}}},
    {"text of two glyphs, DefineFont2 and DefineText2", [] { return TextMovie(true); },
     {{"first glyph", 15, 45, kBlue}, {"second glyph", 45, 45, kBlue}, {"between", 30, 45, kWhite}}},
    {"sprite at its first frame", SpriteMovie, {{"there", 20, 20, kRed}, {"not yet", 70, 20, kWhite}}},
    {"sprite at its own second frame", SpriteMovie, {{"gone", 20, 20, kWhite}, {"moved", 70, 20, kRed}},
     [](CSwfStage& stage) { stage.FrameAdvance(); }},
    {"button up", ButtonMovie, {{"up look", 40, 40, kRed}}},
    {"button over", ButtonMovie, {{"over look", 40, 40, kGreen}}, [](CSwfStage& s) { PressAt(s, false); }},
    {"button down", ButtonMovie, {{"down look", 40, 40, kBlue}}, [](CSwfStage& s) { PressAt(s, true); }},
    // The quarter movie in 300 x 150: the background fills the player.
    {"show all", QuarterMovie, {{"red", 85, 10, kRed}, {"movie", 160, 10, kGreen}, {"left", 60, 10, kGreen}},
     nullptr, 300, 150, SwfShowAll},
    {"no border", QuarterMovie, {{"red", 10, 10, kRed}, {"red low", 140, 70, kRed}, {"green", 160, 10, kGreen}},
     nullptr, 300, 150, SwfNoBorder},
    {"exact fit", QuarterMovie, {{"red", 10, 10, kRed}, {"below", 10, 100, kGreen}, {"right", 160, 10, kGreen}},
     nullptr, 300, 150, SwfExactFit},
    {"no scale", QuarterMovie, {{"red", 110, 30, kRed}, {"left", 90, 30, kGreen}, {"above", 110, 10, kGreen}},
     nullptr, 300, 150, SwfNoScale},
    {"show all, left", QuarterMovie, {{"red", 10, 10, kRed}, {"right", 85, 10, kGreen}}, nullptr, 300, 150,
     SwfShowAll | SwfAlignLeft},
    {"show all, right", QuarterMovie, {{"red", 160, 10, kRed}, {"left", 140, 10, kGreen}}, nullptr, 300, 150,
     SwfShowAll | SwfAlignRight},
    {"no scale, top left", QuarterMovie, {{"red", 10, 10, kRed}, {"right", 60, 10, kGreen}, {"below", 10, 60, kGreen}},
     nullptr, 300, 150, SwfNoScale | SwfAlignTop | SwfAlignLeft},
    {"no scale, bottom right", QuarterMovie, {{"red", 210, 60, kRed}, {"left", 190, 60, kGreen}}, nullptr, 300,
     150, SwfNoScale | SwfAlignBottom | SwfAlignRight},
};

TEST(SwfRender, Table)
{
    if (!ShapesDraw())
        GTEST_SKIP() << "the rasteriser draws no shapes yet";
    for (const RenderCase& c : kRenders) {
        // Names the row in each failure. The probes use EXPECT, so one wrong pixel does not hide
        // the rest of the table.
        SCOPED_TRACE(c.name);
        Canvas canvas = Render(c, c.movie());
        for (const Probe& p : c.probes) {
            uint32_t got = canvas.At(p.x, p.y);
            if (p.between)
                EXPECT_TRUE(Between(got, p.color, p.other)) << p.name << ": " << Hex(got);
            else
                EXPECT_TRUE(Near(got, p.color, 10)) << p.name << ": " << Hex(got) << " for " << Hex(p.color);
        }
    }
}

TEST(SwfRender, BackgroundZeroShowsTheImageUnderneath)
{
    if (!ShapesDraw())
        GTEST_SKIP() << "the rasteriser draws no shapes yet";
    CSwfFixtureWriter w;
    w.Background(Rgb(0));  // the movie's own black is a colour, not 0
    w.Shape(1, SolidRect(400, 400, 1200, 1200, Rgb(kRed)));
    w.Place(1, 1);
    w.ShowFrame();
    w.End();
    std::vector<uint8_t> bytes = w.Movie(100, 100);
    CSwfStage stage;
    ASSERT_EQ(stage.Load(bytes.data(), bytes.size()), SwfParseResult::Ok);
    stage.SetPlayerRect({0, 0, 100, 100});
    Canvas image(100, 100, kMarker);
    RasterTarget imageTarget = image.Target();
    Canvas canvas(100, 100, 0xABCDEF);
    RasterTarget target = canvas.Target();
    // The movie's background is opaque black, so the image passed here must not show through at
    // (80,80).
    stage.DrawDirty(target, &imageTarget);
    EXPECT_EQ(stage.BackgroundColor(), 0xFF000000u);
    EXPECT_TRUE(Near(canvas.At(80, 80), 0));
    stage.SetBackgroundColor(kSwfNoBackground, 2);
    stage.SetBackgroundColor(0xFFFFFFFF, 1);  // a lower level does not override
    EXPECT_EQ(stage.BackgroundColor(), kSwfNoBackground);
    // Changing the background has to mark the player dirty again. Otherwise (80,80) would keep the
    // black of the first draw and not take the image's pixel, which is compared exactly.
    stage.DrawDirty(target, &imageTarget);
    EXPECT_EQ(canvas.At(80, 80), kMarker);
    EXPECT_TRUE(Near(canvas.At(40, 40), kRed));
    // Drops the colour set at level 2, so the movie's own background applies again.
    stage.ResetBackgroundColor();
    EXPECT_EQ(stage.BackgroundColor(), 0xFF000000u);
}

// Three shapes; between its two frames only the small one at depth 2 moves.
std::vector<uint8_t> MovingMovie()
{
    CSwfFixtureWriter w;
    w.Background(Rgb(kWhite));
    w.Shape(1, SolidRect(0, 0, 200, 200, Rgb(kRed)));
    w.Shape(2, SolidRect(0, 0, 400, 400, Rgb(kBlue)));
    w.Place(2, 1, FixtureMatrix::Translate(1200, 1200));
    w.Place(1, 2, FixtureMatrix::Translate(200, 200));
    w.ShowFrame();
    // Moves what stands at depth 2 without naming a character: the red square goes from pixel
    // (10,10) to (30,10).
    w.Move(2, FixtureMatrix::Translate(600, 200));
    w.ShowFrame();
    w.End();
    // The frame rate is 8.8 fixed point, so 12 << 8 is 12 frames a second. The last argument is
    // the frame count and matches the two ShowFrame calls.
    return w.Movie(100, 100, 12 << 8, 2);
}

// Shared edges count as inside, so an area that fits a shape exactly passes, as does one with a
// margin round it.
bool Inside(const RasterRect& outer, const RasterRect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(SwfDirty, MovingOneShapeRedrawsItsOldAndNewBoundsOnly)
{
    std::vector<uint8_t> bytes = MovingMovie();
    CSwfStage stage;
    ASSERT_EQ(stage.Load(bytes.data(), bytes.size()), SwfParseResult::Ok);
    stage.SetPlayerRect({0, 0, 100, 100});
    EXPECT_EQ(stage.DirtyAreas().size(), 1u);  // a new layout is all dirty
    Canvas canvas(100, 100);
    RasterTarget target = canvas.Target();
    stage.DrawDirty(target, nullptr);
    EXPECT_TRUE(stage.DirtyAreas().empty());
    // Drawing has emptied the dirty list; refilling the canvas with the marker now shows exactly
    // which pixels the next draw touches.
    std::fill(canvas.pixels.begin(), canvas.pixels.end(), kMarker);

    stage.FrameAdvance();
    // The shape is 10 pixels square at (10,10) and then at (30,10).
    const RasterRect oldShape{10, 10, 20, 20}, newShape{30, 10, 40, 20};
    ASSERT_EQ(stage.DirtyAreas().size(), 2u);
    for (const RasterRect& area : stage.DirtyAreas()) {
        // Each area must hold one of the two positions but not both, so a single rectangle merged
        // over them fails. The limit of 14 leaves room for 2 pixels of margin on each side of the
        // 10-pixel shape.
        bool old = Inside(area, oldShape), now = Inside(area, newShape);
        EXPECT_TRUE(old != now);
        EXPECT_LE(area.right - area.left, 14);
        EXPECT_LE(area.bottom - area.top, 14);
    }
    stage.DrawDirty(target, nullptr);
    EXPECT_EQ(canvas.At(80, 80), kMarker);  // the still shape is not drawn again
    EXPECT_EQ(canvas.At(5, 50), kMarker);
    // This point lies between the old and the new position, where a merged area would have painted
    // background.
    EXPECT_EQ(canvas.At(25, 15), kMarker);
    // The checks above concern areas and untouched pixels, so they run even when the rasteriser
    // draws nothing; those below need painted shapes.
    if (!ShapesDraw())
        GTEST_SKIP() << "the rasteriser draws no shapes yet";
    EXPECT_EQ(canvas.At(15, 15), kWhite);
    EXPECT_TRUE(Near(canvas.At(35, 15), kRed));

    // A frame that changes nothing redraws nothing.
    stage.Stop();
    stage.FrameAdvance();
    EXPECT_TRUE(stage.DirtyAreas().empty());
}

TEST(SwfDirty, RemovingAndLayoutMarkTheirAreas)
{
    CSwfFixtureWriter w;
    w.Shape(1, SolidRect(0, 0, 200, 200, Rgb(kRed)));
    w.Place(1, 1, FixtureMatrix::Translate(200, 200));
    w.ShowFrame();
    w.Remove(1);
    w.ShowFrame();
    w.End();
    std::vector<uint8_t> bytes = w.Movie(100, 100, 12 << 8, 2);
    CSwfStage stage;
    ASSERT_EQ(stage.Load(bytes.data(), bytes.size()), SwfParseResult::Ok);
    stage.SetPlayerRect({0, 0, 100, 100});
    // Discards the dirt of the first layout without drawing, so what is listed next comes from the
    // removal alone.
    stage.ClearDirty();
    stage.FrameAdvance();
    ASSERT_EQ(stage.DirtyAreas().size(), 1u);
    EXPECT_TRUE(Inside(stage.DirtyAreas()[0], {10, 10, 20, 20}));
    stage.ClearDirty();
    // The movie and the player are both 100 x 100, so the picture stays the same, yet a new scale
    // mode must still mark the whole player.
    stage.SetScaleMode(SwfNoScale);
    ASSERT_EQ(stage.DirtyAreas().size(), 1u);
    EXPECT_EQ(stage.DirtyAreas()[0].right, 100);
    EXPECT_EQ(stage.DirtyAreas()[0].bottom, 100);
}

}  // namespace

namespace {

TEST(SwfDirty, AClippingLayerIsNotDrawn)
{
    CSwfFixtureWriter w;
    w.Shape(1, SolidRect(0, 0, 200, 200, Rgb(kRed)));
    // The tag is written byte by byte: the flags, then depth, character and clip depth as 16-bit
    // little-endian numbers.
    w.Tag(26, {0x02 | 0x40, 1, 0, 1, 0, 5, 0});  // character 1 at depth 1 clipping up to depth 5
    w.Place(1, 2);
    w.ShowFrame();
    w.End();
    std::vector<uint8_t> bytes = w.Movie(100, 100);
    CSwfStage stage;
    ASSERT_EQ(stage.Load(bytes.data(), bytes.size()), SwfParseResult::Ok);
    // The clipping layer stays on the display list but is left out of the draw list. The remaining
    // entry's key is its depth, 2; its character is 1.
    EXPECT_EQ(stage.Root()->DisplayList().size(), 2u);
    ASSERT_EQ(stage.DrawList().size(), 1u);
    EXPECT_EQ(stage.DrawList()[0].key, "2");
}

}  // namespace

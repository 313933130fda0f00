/*
 * Builds three small movies in memory and returns them as named byte arrays, made afresh on each
 * call. Each builder has its own writer and shares no state with the others. Characters are
 * written before the tags that place them, and sprites are assembled in separate writers and then
 * embedded. The frame count given at the end matches the ShowFrame calls.
 */
#include "SwfSampleMovies.h"

#include "SwfFixtureWriter.h"

namespace {

std::vector<uint8_t> ShapesAndBitmaps()
{
    CSwfFixtureWriter w;
    w.Background({255, 255, 255});
    w.Bitmap(7, 3, 2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    w.Bitmap(8, 5, 3, 1, {0x80FF0000, 0xFF00FF00, 0x000000FF}, true);
    FixtureShape shape = SolidRect(0, 0, 400, 400, {255, 0, 0, 200});
    FixtureFill gradient;
    gradient.kind = FixtureFill::Radial;
    gradient.stops = {{0, {255, 255, 0}}, {128, {0, 255, 0}}, {255, {0, 0, 255}}};
    shape.fills.push_back(gradient);
    FixtureFill bitmap;
    bitmap.kind = FixtureFill::BitmapRepeat;
    bitmap.bitmapId = 8;
    bitmap.matrix.scaleX = bitmap.matrix.scaleY = 20;
    shape.fills.push_back(bitmap);
    shape.lines.push_back({40, {0, 0, 0}});
    shape.AddRect(500, 500, 900, 900, 2, 1);
    shape.AddRect(1000, 100, 1400, 300, 3);
    shape.steps.push_back({FixtureStep::Curve, 100, 100, 800, 100});
    w.Shape(1, shape);
    w.Shape(2, SolidRect(0, 0, 200, 200, {0, 0, 255}), 2);
    w.Place(1, 1);
    w.PlaceObject1(2, 2, FixtureMatrix::Translate(300, 300));
    w.ShowFrame();
    FixtureMatrix turned;
    // With the scale left at 1, skews of 0.5 and -0.5 turn the shape by about 26.6 degrees and
    // enlarge it by about 1.12.
    turned.skew0 = 0.5;
    turned.skew1 = -0.5;
    turned.tx = 100;
    w.Move(2, turned);
    w.ShowFrame();
    w.Remove(1);
    w.ShowFrame();
    w.End();
    return w.Movie(80, 60, 12 << 8, 3);
}

std::vector<uint8_t> ButtonsAndText()
{
    CSwfFixtureWriter w;
    w.Background({0, 0, 0});
    FixtureShape glyph;
    glyph.AddRect(0, -600, 500, 0, 1);
    glyph.steps.push_back({FixtureStep::Curve, 0, 0, 250, 200});
    w.Font(3, {glyph, glyph}, false);
    w.Font(4, {glyph}, true);
    w.Text(5, {{3, {255, 255, 255}, 100, 600, 300, {{0, 300}, {1, 300}}}});
    w.Text(6, {{4, {0, 255, 0, 128}, 100, 900, 200, {{0, 200}}}}, true);
    w.Shape(1, SolidRect(0, 0, 600, 300, {200, 0, 0}));
    w.Shape(2, SolidRect(0, 0, 600, 300, {0, 200, 0}));
    // The state bits can be combined: 2 | 4 shows one look for both over and down. The up state
    // stacks text 5 at depth 3 over its shape.
    w.Button2(9, {{1, 1, 1}, {2 | 4, 2, 1}, {8, 1, 2}, {1, 5, 3}},
              {{0x0008, 0, CSwfActionWriter().FSCommand("Vexlo", "COM:Zip").Bytes()},
               {0x0001 | 0x0002, 0, CSwfActionWriter().GotoFrame(1).Play().Bytes()},
               {0, 96, CSwfActionWriter().GoToLabel("Idle").Bytes()}});
    // 15 sets all four state bits, so a single record serves as every look and as the hit area.
    w.Button2(10, {{15, 2, 1}}, {{0x0080 | 0x0100, 18, CSwfActionWriter().Stop().Bytes()}}, true);
    w.Place(9, 1, FixtureMatrix::Translate(200, 200));
    w.Place(10, 2, FixtureMatrix::Translate(200, 800));
    w.Place(6, 3);
    w.Label("Idle");
    w.Actions(CSwfActionWriter().Stop());
    w.ShowFrame();
    w.Label("Over");
    w.Actions(CSwfActionWriter().FSCommand("Vexlo", "Topic:Over").WaitForFrame(5, 1).Stop());
    w.ShowFrame();
    w.End();
    return w.Movie(60, 60, 12 << 8, 2);
}

std::vector<uint8_t> Sprites()
{
    CSwfFixtureWriter w;
    w.Shape(1, SolidRect(0, 0, 300, 300, {0, 0, 255}));
    CSwfFixtureWriter inner;
    inner.Place(1, 1);
    inner.ShowFrame();
    inner.Label("ENABLED");
    inner.Actions(CSwfActionWriter().FSCommand("Vexlo", "COM:Next").Stop());
    inner.Move(1, FixtureMatrix::Translate(100, 0));
    inner.ShowFrame();
    inner.Label("DISABLED");
    inner.Actions(CSwfActionWriter().PrevFrame());
    inner.Remove(1);
    inner.ShowFrame();
    inner.End();
    w.Sprite(2, inner, 3);
    CSwfFixtureWriter outer;
    outer.Place(2, 1, {}, "NButton");
    // SetTarget sends the actions after it to the named sprite until the empty name returns to
    // this timeline, so GotoFrame acts on NButton and Play on the outer sprite.
    outer.Actions(CSwfActionWriter().SetTarget("NButton").GotoFrame(1).SetTarget("").Play());
    outer.ShowFrame();
    outer.ShowFrame();
    outer.End();
    w.Sprite(3, outer, 2);
    w.Place(3, 1, {}, "Panel");
    w.ShowFrame();
    // The path follows the instance names from the root: Panel is the outer sprite placed there,
    // and NButton is the inner one placed inside it.
    w.Actions(CSwfActionWriter().SetTarget("/Panel/NButton").GoToLabel("DISABLED").SetTarget("").GotoFrame(0).Play());
    w.ShowFrame();
    w.End();
    return w.Movie(40, 40, 0, 2);
}

}  // namespace

std::vector<SampleMovie> SampleMovies()
{
    return {{"shapes_bitmaps", ShapesAndBitmaps()}, {"buttons_text", ButtonsAndText()}, {"sprites", Sprites()}};
}

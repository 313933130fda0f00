// Writes small SWF movies for the engine's tests, field by field from the
// file format: its own bit writer, its own record encoders. It shares no
// code with the build's movie generator, so a mistake in one is caught by
// the other.
#pragma once

#include "SwfActionWriter.h"
#include "SwfBitWriter.h"

#include <cstdint>
#include <string>
#include <vector>

struct FixtureColor {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct FixtureMatrix {
    double scaleX = 1, scaleY = 1, skew0 = 0, skew1 = 0;
    int tx = 0, ty = 0;  // twips
    static FixtureMatrix Translate(int x, int y) { FixtureMatrix m; m.tx = x; m.ty = y; return m; }
};

struct FixtureCxform {
    int mul[4] = {256, 256, 256, 256};
    int add[4] = {0, 0, 0, 0};
};

struct FixtureFill {
    enum Kind { Solid = 0x00, Linear = 0x10, Radial = 0x12, BitmapRepeat = 0x40, BitmapClipped = 0x41 };
    int kind = Solid;
    FixtureColor color;
    std::vector<std::pair<uint8_t, FixtureColor>> stops;
    FixtureMatrix matrix;
    uint16_t bitmapId = 0;
};

struct FixtureLine {
    uint16_t width = 20;
    FixtureColor color;
};

// One step of a shape's outline, in twips: a move, a straight edge, a
// curve through (cx, cy), or a change of styles (1-based, 0 none, -1 kept).
struct FixtureStep {
    enum Kind { Move, Line, Curve, Style } kind = Line;
    int x = 0, y = 0, cx = 0, cy = 0;
    int fill0 = -1, fill1 = -1, line = -1;
};

struct FixtureShape {
    std::vector<FixtureFill> fills;
    std::vector<FixtureLine> lines;
    std::vector<FixtureStep> steps;
    // A closed rectangle outline with fill1 = fill and the line style.
    void AddRect(int x0, int y0, int x1, int y1, int fill, int line = 0);
};

// A solid rectangle in one colour, the shape most tests place.
FixtureShape SolidRect(int x0, int y0, int x1, int y1, FixtureColor color);


struct FixtureButtonRecord {
    uint8_t states = 0;  // 1 up, 2 over, 4 down, 8 hit
    uint16_t characterId = 0;
    uint16_t depth = 1;
    FixtureMatrix matrix;
};

struct FixtureButtonCondition {
    uint16_t transitions = 0;  // SwfButtonTransition bits
    uint8_t key = 0;
    std::vector<uint8_t> actions;  // from CSwfActionWriter::Bytes
};

struct FixtureGlyphRun {
    uint16_t fontId = 0;
    FixtureColor color;
    int x = 0, y = 0;
    uint16_t height = 0;
    std::vector<std::pair<uint32_t, int>> glyphs;  // index, advance
};

// The tags of one timeline (a movie's root or a sprite's), then the movie.
class CSwfFixtureWriter {
public:
    void Tag(int code, const std::vector<uint8_t>& body);
    void ShowFrame() { Tag(1, {}); }
    void End() { Tag(0, {}); }
    void Background(FixtureColor color);
    void Label(const std::string& label);
    void Actions(const CSwfActionWriter& actions) { Tag(12, actions.Bytes()); }
    // version 1, 2 or 3 (colours with alpha).
    void Shape(uint16_t id, const FixtureShape& shape, int version = 3);
    void Place(uint16_t id, uint16_t depth, const FixtureMatrix& matrix = {}, const std::string& name = {},
               const FixtureCxform* cxform = nullptr);
    void PlaceObject1(uint16_t id, uint16_t depth, const FixtureMatrix& matrix);
    void Move(uint16_t depth, const FixtureMatrix& matrix);
    void Remove(uint16_t depth) { CSwfBitWriter w; w.U16(depth); Tag(28, w.Data()); }
    void Sprite(uint16_t id, const CSwfFixtureWriter& timeline, uint16_t frames);
    void Button2(uint16_t id, const std::vector<FixtureButtonRecord>& records,
                 const std::vector<FixtureButtonCondition>& conditions, bool trackAsMenu = false);
    // DefineFont (or DefineFont2) with glyph outlines in em units (1024).
    void Font(uint16_t id, const std::vector<FixtureShape>& glyphs, bool font2 = false);
    void Text(uint16_t id, const std::vector<FixtureGlyphRun>& runs, bool withAlpha = false);
    // DefineBitsLossless(2), format 3 (palette indices) or 5, pixels ARGB.
    void Bitmap(uint16_t id, int format, int width, int height, const std::vector<uint32_t>& argb,
                bool withAlpha = false);

    const std::vector<uint8_t>& Tags() const { return m_tags; }
    // The whole movie: header (frame rectangle in pixels) and the tags.
    std::vector<uint8_t> Movie(int width, int height, uint16_t rate = 12 << 8, uint16_t frames = 1,
                               uint8_t version = 6) const;

private:
    std::vector<uint8_t> m_tags;
};

void WriteFixtureMatrix(CSwfBitWriter& w, const FixtureMatrix& m);
void WriteFixtureRect(CSwfBitWriter& w, int xMin, int xMax, int yMin, int yMax);

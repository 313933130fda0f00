/*
 * Builds SWF movies in memory for the tests. The tag methods compose a body in a CSwfBitWriter of
 * their own and pass it to Tag, which puts the header in front and appends the result to m_tags.
 * Movie then wraps the collected tags in a file header. Tags stay in call order, so a character
 * has to be defined before it is placed. A second writer can collect a sprite's timeline, which
 * Sprite embeds in its own tag.
 */
#include "SwfFixtureWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <map>

// The four edges share one width, the largest that one of them needs, held in 5 bits. For a movie
// of 100 x 100 pixels the far edges are 2000 twips and need 12 bits, so the record is 5 + 48 = 53
// bits, padded to 7 bytes.
void WriteFixtureRect(CSwfBitWriter& w, int xMin, int xMax, int yMin, int yMax)
{
    int bits = std::max({CSwfBitWriter::SignedWidth(xMin), CSwfBitWriter::SignedWidth(xMax),
                         CSwfBitWriter::SignedWidth(yMin), CSwfBitWriter::SignedWidth(yMax)});
    w.Align();
    w.Bits(bits, 5);
    w.SignedBits(xMin, bits);
    w.SignedBits(xMax, bits);
    w.SignedBits(yMin, bits);
    w.SignedBits(yMax, bits);
    w.Align();
}

// 16.16 fixed point, rounded to the nearest step: 1.5 becomes 98304 and -0.5 becomes -32768.
static int32_t Fixed(double v)
{
    return static_cast<int32_t>(std::lround(v * 65536));
}

// Scale and skew each sit behind a flag bit and are left out when neutral. Translation has no
// flag, so its width is written in any case. The identity matrix is therefore 1 + 1 + 5 zero bits,
// padded to one byte.
void WriteFixtureMatrix(CSwfBitWriter& w, const FixtureMatrix& m)
{
    w.Align();
    bool scale = m.scaleX != 1 || m.scaleY != 1;
    w.Bits(scale, 1);
    if (scale) {
        int bits = std::max(CSwfBitWriter::SignedWidth(Fixed(m.scaleX)), CSwfBitWriter::SignedWidth(Fixed(m.scaleY)));
        w.Bits(bits, 5);
        w.SignedBits(Fixed(m.scaleX), bits);
        w.SignedBits(Fixed(m.scaleY), bits);
    }
    bool rotate = m.skew0 != 0 || m.skew1 != 0;
    w.Bits(rotate, 1);
    if (rotate) {
        int bits = std::max(CSwfBitWriter::SignedWidth(Fixed(m.skew0)), CSwfBitWriter::SignedWidth(Fixed(m.skew1)));
        w.Bits(bits, 5);
        w.SignedBits(Fixed(m.skew0), bits);
        w.SignedBits(Fixed(m.skew1), bits);
    }
    // With a width of 0 the two translation writes below add no bits.
    int bits = (m.tx == 0 && m.ty == 0) ? 0
                                        : std::max(CSwfBitWriter::SignedWidth(m.tx), CSwfBitWriter::SignedWidth(m.ty));
    w.Bits(bits, 5);
    w.SignedBits(m.tx, bits);
    w.SignedBits(m.ty, bits);
    w.Align();
}

// One width serves all eight values and is itself stored in 4 bits, so each value must fit in 15.
// A multiplier of 256, which stands for 1.0, needs 10.
static void WriteCxform(CSwfBitWriter& w, const FixtureCxform& c)
{
    int bits = 1;
    for (int i = 0; i < 4; ++i)
        bits = std::max({bits, CSwfBitWriter::SignedWidth(c.mul[i]), CSwfBitWriter::SignedWidth(c.add[i])});
    w.Align();
    // The two flags announce add terms and multiply terms. Both groups are written even when
    // neutral, the multiply terms first.
    w.Bits(1, 1);
    w.Bits(1, 1);
    w.Bits(bits, 4);
    for (int i = 0; i < 4; ++i)
        w.SignedBits(c.mul[i], bits);
    for (int i = 0; i < 4; ++i)
        w.SignedBits(c.add[i], bits);
    w.Align();
}

static void WriteColor(CSwfBitWriter& w, const FixtureColor& c, bool alpha)
{
    w.U8(c.r);
    w.U8(c.g);
    w.U8(c.b);
    if (alpha)
        w.U8(c.a);
}

// The path runs right along the top, down, left and back up. As y points down, the inside lies to
// the right of each edge, which is the side fill1 paints; fill0 is 0 for no fill outside. Fill
// numbers start at 1.
void FixtureShape::AddRect(int x0, int y0, int x1, int y1, int fill, int line)
{
    FixtureStep style;
    style.kind = FixtureStep::Style;
    style.fill0 = 0;
    style.fill1 = fill;
    style.line = line;
    steps.push_back(style);
    steps.push_back({FixtureStep::Move, x0, y0});
    steps.push_back({FixtureStep::Line, x1, y0});
    steps.push_back({FixtureStep::Line, x1, y1});
    steps.push_back({FixtureStep::Line, x0, y1});
    steps.push_back({FixtureStep::Line, x0, y0});
}

FixtureShape SolidRect(int x0, int y0, int x1, int y1, FixtureColor color)
{
    FixtureShape shape;
    FixtureFill fill;
    fill.color = color;
    shape.fills.push_back(fill);
    shape.AddRect(x0, y0, x1, y1, 1);
    return shape;
}

// Bits for a style number from 0 to count, where 0 means no style: a count of 0 takes 0 bits, 1
// takes 1, 3 takes 2 and 4 takes 3.
static int CountWidth(size_t count)
{
    int bits = 0;
    while ((size_t(1) << bits) <= count)
        ++bits;
    return bits;
}

// The records of a shape; with styles, the style arrays first.
static void WriteShape(CSwfBitWriter& w, const FixtureShape& shape, int version, bool styles)
{
    // A reader decides whether colours have alpha from the tag code, so this limit must agree with
    // the code that Shape picks for the version.
    bool alpha = version >= 3;
    if (styles) {
        // In the format a count byte of 255 can announce a longer count, so fills and lines must
        // stay at 254 or fewer.
        w.U8(static_cast<uint32_t>(shape.fills.size()));
        for (const FixtureFill& fill : shape.fills) {
            w.U8(fill.kind);
            if (fill.kind == FixtureFill::Solid) {
                WriteColor(w, fill.color, alpha);
            } else if (fill.kind == FixtureFill::Linear || fill.kind == FixtureFill::Radial) {
                WriteFixtureMatrix(w, fill.matrix);
                w.U8(static_cast<uint32_t>(fill.stops.size()));
                for (const auto& [ratio, color] : fill.stops) {
                    w.U8(ratio);
                    WriteColor(w, color, alpha);
                }
            } else {
                // Kinds other than solid and gradient are taken as bitmap fills, which name a
                // bitmap character in place of a colour.
                w.U16(fill.bitmapId);
                WriteFixtureMatrix(w, fill.matrix);
            }
        }
        w.U8(static_cast<uint32_t>(shape.lines.size()));
        for (const FixtureLine& line : shape.lines) {
            w.U16(line.width);
            WriteColor(w, line.color, alpha);
        }
    }
    // Glyphs have no style arrays but still select fill 1, which takes one bit; they have no line
    // styles.
    int fillBits = styles ? CountWidth(shape.fills.size()) : 1;
    int lineBits = styles ? CountWidth(shape.lines.size()) : 0;
    w.Bits(fillBits, 4);
    w.Bits(lineBits, 4);
    // Edges are stored relative to the pen, so x and y follow it from step to step.
    int x = 0, y = 0;
    for (const FixtureStep& step : shape.steps) {
        switch (step.kind) {
        case FixtureStep::Style:
            // After the record type come flags for new styles, line, fill1, fill0 and move; the
            // numbers then follow as fill0, fill1, line. A negative number leaves that style as it
            // was. At least one must be set, because six zero bits are the end record.
            w.Bits(0, 1);
            w.Bits(0, 1);
            w.Bits(step.line >= 0, 1);
            w.Bits(step.fill1 >= 0, 1);
            w.Bits(step.fill0 >= 0, 1);
            w.Bits(0, 1);
            if (step.fill0 >= 0)
                w.Bits(step.fill0, fillBits);
            if (step.fill1 >= 0)
                w.Bits(step.fill1, fillBits);
            if (step.line >= 0)
                w.Bits(step.line, lineBits);
            break;
        case FixtureStep::Move: {
            int bits = std::max(CSwfBitWriter::SignedWidth(step.x), CSwfBitWriter::SignedWidth(step.y));
            w.Bits(0, 1);
            // Only the move flag is set. The position is absolute, unlike the edges.
            w.Bits(0x01, 5);
            w.Bits(bits, 5);
            w.SignedBits(step.x, bits);
            w.SignedBits(step.y, bits);
            x = step.x;
            y = step.y;
            break;
        }
        case FixtureStep::Line: {
            int dx = step.x - x, dy = step.y - y;
            int bits = std::max({2, CSwfBitWriter::SignedWidth(dx), CSwfBitWriter::SignedWidth(dy)});
            w.Bits(1, 1);
            w.Bits(1, 1);
            // The width is stored less 2, so it can't be below 2. From (400,400) to (1200,400) dx
            // is 800, which needs 11 bits, so 9 is written here.
            w.Bits(bits - 2, 4);
            if (dx != 0 && dy != 0) {
                w.Bits(1, 1);
                w.SignedBits(dx, bits);
                w.SignedBits(dy, bits);
            } else {
                w.Bits(0, 1);
                // A line along one axis stores a flag and a single value. A step of no length
                // comes out as a vertical line of 0.
                w.Bits(dx == 0, 1);
                w.SignedBits(dx == 0 ? dy : dx, bits);
            }
            x = step.x;
            y = step.y;
            break;
        }
        case FixtureStep::Curve: {
            // The control point is relative to the pen, but the end point is relative to the
            // control point, not to the pen.
            int cdx = step.cx - x, cdy = step.cy - y, adx = step.x - step.cx, ady = step.y - step.cy;
            int bits = std::max({2, CSwfBitWriter::SignedWidth(cdx), CSwfBitWriter::SignedWidth(cdy),
                                 CSwfBitWriter::SignedWidth(adx), CSwfBitWriter::SignedWidth(ady)});
            w.Bits(1, 1);
            w.Bits(0, 1);
            w.Bits(bits - 2, 4);
            w.SignedBits(cdx, bits);
            w.SignedBits(cdy, bits);
            w.SignedBits(adx, bits);
            w.SignedBits(ady, bits);
            x = step.x;
            y = step.y;
            break;
        }
        }
    }
    // Six zero bits end the shape.
    w.Bits(0, 6);
    w.Align();
}

// The header has the code in its upper 10 bits and the length in the lower 6. A length of 0x3F
// means that a 32-bit length follows, so a body of 63 bytes already takes the long form. Three
// bytes under code 9 give 0x0243.
void CSwfFixtureWriter::Tag(int code, const std::vector<uint8_t>& body)
{
    CSwfBitWriter w;
    if (body.size() < 0x3F) {
        w.U16(uint32_t(code) << 6 | uint32_t(body.size()));
    } else {
        w.U16(uint32_t(code) << 6 | 0x3F);
        w.U32(static_cast<uint32_t>(body.size()));
    }
    w.Bytes(body);
    m_tags.insert(m_tags.end(), w.Data().begin(), w.Data().end());
}

void CSwfFixtureWriter::Background(FixtureColor color)
{
    CSwfBitWriter w;
    WriteColor(w, color, false);
    Tag(9, w.Data());
}

void CSwfFixtureWriter::Label(const std::string& label)
{
    CSwfBitWriter w;
    w.String(label);
    Tag(43, w.Data());
}

void CSwfFixtureWriter::Shape(uint16_t id, const FixtureShape& shape, int version)
{
    CSwfBitWriter w;
    w.U16(id);
    // The bounds are written empty, whatever area the steps cover.
    WriteFixtureRect(w, 0, 0, 0, 0);
    WriteShape(w, shape, version, true);
    Tag(version == 1 ? 2 : version == 2 ? 22 : 32, w.Data());
}

void CSwfFixtureWriter::Place(uint16_t id, uint16_t depth, const FixtureMatrix& matrix, const std::string& name,
                              const FixtureCxform* cxform)
{
    CSwfBitWriter w;
    // Flags: 0x02 character, 0x04 matrix, 0x08 colour transform, 0x20 name. A reader finds the
    // optional fields by these flags alone, so the writes below must match them and keep this
    // order.
    w.U8(0x02 | 0x04 | (name.empty() ? 0 : 0x20) | (cxform ? 0x08 : 0));
    w.U16(depth);
    w.U16(id);
    WriteFixtureMatrix(w, matrix);
    if (cxform)
        WriteCxform(w, *cxform);
    if (!name.empty())
        w.String(name);
    Tag(26, w.Data());
}

void CSwfFixtureWriter::PlaceObject1(uint16_t id, uint16_t depth, const FixtureMatrix& matrix)
{
    CSwfBitWriter w;
    w.U16(id);
    w.U16(depth);
    WriteFixtureMatrix(w, matrix);
    Tag(4, w.Data());
}

void CSwfFixtureWriter::Move(uint16_t depth, const FixtureMatrix& matrix)
{
    CSwfBitWriter w;
    // 0x01 without 0x02 changes the object already at this depth and keeps its character.
    w.U8(0x01 | 0x04);
    w.U16(depth);
    WriteFixtureMatrix(w, matrix);
    Tag(26, w.Data());
}

void CSwfFixtureWriter::Sprite(uint16_t id, const CSwfFixtureWriter& timeline, uint16_t frames)
{
    CSwfBitWriter w;
    w.U16(id);
    w.U16(frames);
    // No end tag is added here, so the timeline must bring its own.
    w.Bytes(timeline.Tags());
    Tag(39, w.Data());
}

void CSwfFixtureWriter::Button2(uint16_t id, const std::vector<FixtureButtonRecord>& records,
                                const std::vector<FixtureButtonCondition>& conditions, bool trackAsMenu)
{
    CSwfBitWriter w;
    w.U16(id);
    w.U8(trackAsMenu ? 1 : 0);
    CSwfBitWriter list;
    for (const FixtureButtonRecord& r : records) {
        list.U8(r.states);
        list.U16(r.characterId);
        list.U16(r.depth);
        WriteFixtureMatrix(list, r.matrix);
        WriteCxform(list, FixtureCxform());
    }
    list.U8(0);
    // The offset counts from this field itself, hence 2 for its own bytes; 0 means no conditions.
    // The records are built in a separate writer because their length is needed before they are
    // written.
    w.U16(conditions.empty() ? 0 : static_cast<uint32_t>(list.Data().size() + 2));
    w.Bytes(list.Data());
    // The first byte: IdleToOverDown in its top bit down to IdleToOverUp.
    static const uint16_t kBits[8] = {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080};
    for (size_t i = 0; i < conditions.size(); ++i) {
        const FixtureButtonCondition& c = conditions[i];
        uint8_t first = 0;
        // Entry n of the table is 1 << n, so first comes out as the low byte of transitions.
        for (int bit = 0; bit < 8; ++bit)
            if (c.transitions & kBits[bit])
                first |= uint8_t(1 << bit);
        // The key takes the upper seven bits, so codes end at 127, and the ninth transition bit
        // takes the lowest. Key 96 gives 0xC0.
        uint8_t second = uint8_t(c.key << 1) | ((c.transitions & 0x0100) ? 1 : 0);
        bool last = i + 1 == conditions.size();
        // Distance to the next condition: two bytes for this size, two for the condition and then
        // the actions, which must include their end byte. With 29 bytes of actions it is 33. The
        // last condition has 0.
        w.U16(last ? 0 : static_cast<uint32_t>(4 + c.actions.size()));
        w.U8(first);
        w.U8(second);
        w.Bytes(c.actions);
    }
    Tag(34, w.Data());
}

void CSwfFixtureWriter::Font(uint16_t id, const std::vector<FixtureShape>& glyphs, bool font2)
{
    std::vector<std::vector<uint8_t>> shapes;
    for (const FixtureShape& glyph : glyphs) {
        CSwfBitWriter g;
        // Version 1 without styles writes the outline alone, so a glyph's own fill colours are
        // dropped.
        WriteShape(g, glyph, 1, false);
        shapes.push_back(g.Data());
    }
    CSwfBitWriter w;
    w.U16(id);
    // Offsets count from the start of the offset table. Two glyphs of 10 and 12 bytes get 4 and 14
    // in the older tag; with font2 they get 6 and 16, and the code table starts at 28.
    size_t tableSize = glyphs.size() * 2;
    if (font2) {
        // Zero flags mean 16-bit offsets and one-byte character codes, the sizes used below.
        w.U8(0);
        w.U8(0);
        w.U8(4);
        w.Bytes({'T', 'e', 's', 't'});
        w.U16(static_cast<uint32_t>(glyphs.size()));
        tableSize += 2;  // the code table's offset
    }
    size_t offset = tableSize;
    for (const auto& shape : shapes) {
        w.U16(static_cast<uint32_t>(offset));
        offset += shape.size();
    }
    if (font2)
        w.U16(static_cast<uint32_t>(offset));
    for (const auto& shape : shapes)
        w.Bytes(shape);
    // Glyph 0 gets the code of 'a', glyph 1 that of 'b', and so on.
    if (font2)
        for (size_t i = 0; i < glyphs.size(); ++i)
            w.U8(static_cast<uint32_t>('a' + i));
    Tag(font2 ? 48 : 10, w.Data());
}

void CSwfFixtureWriter::Text(uint16_t id, const std::vector<FixtureGlyphRun>& runs, bool withAlpha)
{
    int glyphBits = 1, advanceBits = 1;
    for (const FixtureGlyphRun& run : runs)
        for (const auto& [index, advance] : run.glyphs) {
            // Indices are unsigned, so the sign bit that SignedWidth counts is taken off: index 3
            // needs 2 bits. Advances keep their sign, so 500 needs 10.
            glyphBits = std::max(glyphBits, CSwfBitWriter::SignedWidth(int32_t(index)) - 1);
            advanceBits = std::max(advanceBits, CSwfBitWriter::SignedWidth(advance));
        }
    CSwfBitWriter w;
    w.U16(id);
    WriteFixtureRect(w, 0, 0, 0, 0);
    WriteFixtureMatrix(w, FixtureMatrix());
    w.U8(glyphBits);
    w.U8(advanceBits);
    for (const FixtureGlyphRun& run : runs) {
        // 0x80 marks a run and the other bits announce font, colour, y offset and x offset. Each
        // run sets them all, so it takes nothing over from the run before.
        w.U8(0x80 | 0x08 | 0x04 | 0x02 | 0x01);
        w.U16(run.fontId);
        WriteColor(w, run.color, withAlpha);
        // The cast keeps two's complement, so -20 is written as 0xFFEC.
        w.U16(static_cast<uint16_t>(run.x));
        w.U16(static_cast<uint16_t>(run.y));
        w.U16(run.height);
        w.U8(static_cast<uint32_t>(run.glyphs.size()));
        for (const auto& [index, advance] : run.glyphs) {
            w.Bits(index, glyphBits);
            w.SignedBits(advance, advanceBits);
        }
        w.Align();
    }
    // A zero byte in place of a run's flags ends the text.
    w.U8(0);
    Tag(withAlpha ? 33 : 11, w.Data());
}

void CSwfFixtureWriter::Bitmap(uint16_t id, int format, int width, int height, const std::vector<uint32_t>& argb,
                               bool withAlpha)
{
    // Bitmaps with alpha store colours already multiplied by it, rounded down: 200 at alpha 128
    // gives 25600 / 255 = 100.
    auto premultiplied = [&](uint32_t p, int shift) {
        uint32_t c = (p >> shift) & 0xFF, a = p >> 24;
        return withAlpha ? c * a / 255 : c;
    };
    std::vector<uint8_t> raw;
    std::map<uint32_t, int> table;
    std::vector<uint32_t> colors;
    if (format == 3) {
        // emplace succeeds only for a pixel value not seen before, so indices follow first
        // appearance. The whole value is the key, so one colour with two alphas takes two entries.
        // Indices are one byte, so the image must have 1 to 256 different values.
        for (uint32_t p : argb)
            if (table.emplace(p, int(colors.size())).second)
                colors.push_back(p);
        for (uint32_t p : colors) {
            raw.push_back(uint8_t(premultiplied(p, 16)));
            raw.push_back(uint8_t(premultiplied(p, 8)));
            raw.push_back(uint8_t(premultiplied(p, 0)));
            if (withAlpha)
                raw.push_back(uint8_t(p >> 24));
        }
        // Rows are padded to a multiple of four bytes: a width of 5 takes 8.
        int stride = (width + 3) / 4 * 4;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < stride; ++x)
                raw.push_back(x < width ? uint8_t(table[argb[size_t(y) * width + x]]) : 0);
    } else {
        for (uint32_t p : argb) {
            raw.push_back(withAlpha ? uint8_t(p >> 24) : 0xFF);
            raw.push_back(uint8_t(premultiplied(p, 16)));
            raw.push_back(uint8_t(premultiplied(p, 8)));
            raw.push_back(uint8_t(premultiplied(p, 0)));
        }
    }
    // packedSize goes into compress as the room available and comes back as the bytes used, hence
    // the resize after it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    CSwfBitWriter w;
    w.U16(id);
    w.U8(format);
    w.U16(width);
    w.U16(height);
    // The colour count is stored less one, so that 256 fits in a byte.
    if (format == 3)
        w.U8(static_cast<uint32_t>(colors.size() - 1));
    w.Bytes(packed);
    Tag(withAlpha ? 36 : 20, w.Data());
}

std::vector<uint8_t> CSwfFixtureWriter::Movie(int width, int height, uint16_t rate, uint16_t frames,
                                              uint8_t version) const
{
    CSwfBitWriter w;
    w.Bytes({'F', 'W', 'S'});
    w.U8(version);
    // Holds the place of the file length, bytes 4 to 7, which is known only once the tags are in.
    // The loop at the end fills it in, low byte first, and it counts the header too.
    w.U32(0);
    WriteFixtureRect(w, 0, width * 20, 0, height * 20);
    w.U16(rate);
    w.U16(frames);
    // The tags go in as collected, so the end tag must already be among them.
    w.Bytes(m_tags);
    std::vector<uint8_t> movie = w.Data();
    uint32_t size = static_cast<uint32_t>(movie.size());
    for (int i = 0; i < 4; ++i)
        movie[4 + i] = uint8_t(size >> (8 * i));
    return movie;
}

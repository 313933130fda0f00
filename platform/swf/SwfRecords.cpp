/*
 * Decodes the movie's packed records into the rasteriser's types, taking fields strictly in stream
 * order. The style readers append to the shape's arrays using the colour and matrix readers, and
 * the record loop then turns pen moves into edges that name those styles by 1-based index. Nothing
 * here returns an error: the loops over styles and records stop once in.Failed() is set, so a
 * shape may be left partly filled.
 */
#include "SwfRecords.h"

// One 5-bit width serves all four values, and the order is xMin, xMax, yMin, yMax, not corner by
// corner.
SwfRect ReadSwfRect(CSwfBitReader& in)
{
    in.AlignByte();
    int bits = static_cast<int>(in.Bits(5));
    SwfRect rect;
    rect.xMin = in.SignedBits(bits);
    rect.xMax = in.SignedBits(bits);
    rect.yMin = in.SignedBits(bits);
    rect.yMax = in.SignedBits(bits);
    in.AlignByte();
    return rect;
}

RasterColor ReadSwfRgb(CSwfBitReader& in)
{
    RasterColor color;
    color.r = in.U8();
    color.g = in.U8();
    color.b = in.U8();
    return color;
}

RasterColor ReadSwfRgba(CSwfBitReader& in)
{
    RasterColor color = ReadSwfRgb(in);
    color.a = in.U8();
    return color;
}

// A scale or skew pair that its flag leaves out keeps the identity's 1 or 0; the translation has
// no flag and is always read.
RasterMatrix ReadSwfMatrix(CSwfBitReader& in)
{
    in.AlignByte();
    RasterMatrix m;
    if (in.Bits(1)) {
        int bits = static_cast<int>(in.Bits(5));
        m.a = in.FixedBits(bits);
        m.d = in.FixedBits(bits);
    }
    if (in.Bits(1)) {
        int bits = static_cast<int>(in.Bits(5));
        m.b = in.FixedBits(bits);
        m.c = in.FixedBits(bits);
    }
    int bits = static_cast<int>(in.Bits(5));
    m.tx = in.SignedBits(bits);
    m.ty = in.SignedBits(bits);
    in.AlignByte();
    return m;
}

RasterColorTransform ReadSwfColorTransform(CSwfBitReader& in, bool withAlpha)
{
    in.AlignByte();
    RasterColorTransform t;
    // The add flag comes first, yet the multipliers are stored before the addends, so the two
    // blocks below must keep their order.
    bool hasAdd = in.Bits(1) != 0;
    bool hasMul = in.Bits(1) != 0;
    int bits = static_cast<int>(in.Bits(4));
    if (hasMul) {
        t.mulR = in.SignedBits(bits);
        t.mulG = in.SignedBits(bits);
        t.mulB = in.SignedBits(bits);
        if (withAlpha)
            t.mulA = in.SignedBits(bits);
    }
    if (hasAdd) {
        t.addR = in.SignedBits(bits);
        t.addG = in.SignedBits(bits);
        t.addB = in.SignedBits(bits);
        if (withAlpha)
            t.addA = in.SignedBits(bits);
    }
    in.AlignByte();
    return t;
}

namespace {

int ReadStyleCount(CSwfBitReader& in, int version)
{
    int count = in.U8();
    // 0xFF announces a 16-bit count from version 2 on; in version 1 it is simply 255 styles.
    if (count == 0xFF && version >= 2)
        count = in.U16();
    return count;
}

RasterColor ReadStyleColor(CSwfBitReader& in, int version)
{
    return version >= 3 ? ReadSwfRgba(in) : ReadSwfRgb(in);
}

void ReadFillStyles(CSwfBitReader& in, int version, const SwfMovie& movie, RasterShape& shape)
{
    int count = ReadStyleCount(in, version);
    for (int i = 0; i < count && !in.Failed(); ++i) {
        RasterFill fill;
        uint8_t type = in.U8();
        if (type == 0x00) {
            fill.color = ReadStyleColor(in, version);
        } else if (type == 0x10 || type == 0x12) {
            fill.kind = type == 0x10 ? RasterFillKind::LinearGradient : RasterFillKind::RadialGradient;
            fill.matrix = ReadSwfMatrix(in);
            int stops = in.U8() & 0x0F;
            for (int s = 0; s < stops; ++s) {
                RasterGradientStop stop;
                stop.ratio = in.U8();
                stop.color = ReadStyleColor(in, version);
                fill.stops.push_back(stop);
            }
        } else if (type >= 0x40 && type <= 0x43) {
            fill.kind = (type & 1) ? RasterFillKind::BitmapClipped : RasterFillKind::BitmapRepeat;
            // An id that is unknown or not a bitmap leaves the pointer null, but the matrix is
            // still read, or the next style would start inside this one.
            const SwfCharacter* bitmap = movie.Find(in.U16());
            if (bitmap != nullptr && bitmap->kind == SwfCharacterKind::Bitmap)
                fill.bitmap = bitmap->bitmap.get();
            fill.matrix = ReadSwfMatrix(in);
        } else {
            in.Fail();  // an unknown fill type has an unknown size
        }
        // Pushed even with a null bitmap: edges name fills by position, so dropping one would
        // shift the indices after it.
        shape.fills.push_back(std::move(fill));
    }
}

void ReadLineStyles(CSwfBitReader& in, int version, RasterShape& shape)
{
    int count = ReadStyleCount(in, version);
    for (int i = 0; i < count && !in.Failed(); ++i) {
        RasterLine line;
        line.width = in.U16();
        line.color = ReadStyleColor(in, version);
        shape.lines.push_back(line);
    }
}

// The shape records up to their end record. Style indices are made
// absolute in the shape's arrays, past the styles of earlier blocks.
void ReadShapeRecords(CSwfBitReader& in, int version, const SwfMovie* movie, RasterShape& shape)
{
    in.AlignByte();
    int fillBits = static_cast<int>(in.Bits(4));
    int lineBits = static_cast<int>(in.Bits(4));
    int fillBase = 0, lineBase = 0;
    int fill0 = 0, fill1 = 0, line = 0;
    double x = 0, y = 0;
    while (!in.Failed()) {
        if (in.Bits(1) == 0) {
            uint32_t flags = in.Bits(5);
            if (flags == 0)
                return;
            // Glyphs pass no movie, so for them, as for version 1 shapes, the flag is ignored and
            // no styles are read.
            bool newStyles = (flags & 0x10) != 0 && movie != nullptr && version >= 2;
            if (flags & 0x01) {
                int bits = static_cast<int>(in.Bits(5));
                // A move sets the pen's absolute position, while the edges below are relative to
                // the pen.
                x = in.SignedBits(bits);
                y = in.SignedBits(bits);
            }
            // -1 means the record leaves this style alone, while 0 sets it to none.
            int raw0 = -1, raw1 = -1, rawLine = -1;
            if (flags & 0x02)
                raw0 = static_cast<int>(in.Bits(fillBits));
            if (flags & 0x04)
                raw1 = static_cast<int>(in.Bits(fillBits));
            if (flags & 0x08)
                rawLine = static_cast<int>(in.Bits(lineBits));
            // The indices above were read with the old bit widths but count within the new block,
            // so they are resolved only after the bases move. With 3 fills already in the shape, a
            // raw fill of 2 becomes 5.
            if (newStyles) {
                fillBase = static_cast<int>(shape.fills.size());
                lineBase = static_cast<int>(shape.lines.size());
                ReadFillStyles(in, version, *movie, shape);
                ReadLineStyles(in, version, shape);
                fillBits = static_cast<int>(in.Bits(4));
                lineBits = static_cast<int>(in.Bits(4));
                fill0 = fill1 = line = 0;
            }
            if (raw0 >= 0)
                fill0 = raw0 ? raw0 + fillBase : 0;
            if (raw1 >= 0)
                fill1 = raw1 ? raw1 + fillBase : 0;
            if (rawLine >= 0)
                line = rawLine ? rawLine + lineBase : 0;
            continue;
        }
        RasterEdge edge;
        edge.fill0 = fill0;
        edge.fill1 = fill1;
        edge.line = line;
        edge.x0 = x;
        edge.y0 = y;
        bool straight = in.Bits(1) != 0;
        // The stored width is two less than the real one: 0 means 2 bits, 15 means 17.
        int bits = static_cast<int>(in.Bits(4)) + 2;
        if (straight) {
            double dx = 0, dy = 0;
            // A set bit gives both deltas; otherwise a second bit tells a vertical line (1) from a
            // horizontal one (0), with one delta stored.
            if (in.Bits(1)) {
                dx = in.SignedBits(bits);
                dy = in.SignedBits(bits);
            } else if (in.Bits(1)) {
                dy = in.SignedBits(bits);
            } else {
                dx = in.SignedBits(bits);
            }
            x += dx;
            y += dy;
        } else {
            edge.curved = true;
            // The control point is relative to the pen, the end point to the control point. From
            // 100,100 with deltas 10,0 and 0,10 they are 110,100 and 110,110.
            edge.cx = x + in.SignedBits(bits);
            edge.cy = y + in.SignedBits(bits);
            x = edge.cx + in.SignedBits(bits);
            y = edge.cy + in.SignedBits(bits);
        }
        edge.x1 = x;
        edge.y1 = y;
        if (!in.Failed())
            shape.edges.push_back(edge);
    }
}

}  // namespace

void ReadSwfShapeWithStyles(CSwfBitReader& in, int version, const SwfMovie& movie, RasterShape& shape)
{
    ReadFillStyles(in, version, movie, shape);
    ReadLineStyles(in, version, shape);
    ReadShapeRecords(in, version, &movie, shape);
}

// With no new style blocks the bases stay 0, so edges keep the raw indices and the shape's style
// arrays are untouched.
void ReadSwfGlyphShape(CSwfBitReader& in, RasterShape& shape)
{
    ReadShapeRecords(in, 1, nullptr, shape);
}

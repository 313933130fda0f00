// The SWF engine's rasteriser: plain functions that draw one shape into a
// 32-bit top-down pixel buffer. The engine flattens what the movie defines
// (shape records, glyphs, style changes in mid-shape) into a RasterShape and
// composes the matrices from the shape's twips to the window's pixels; this
// file knows nothing of tags, timelines or windows.
//
// Fills follow the movie's rule: every edge names the style on its left
// (fill0) and on its right (fill1), and a point is painted with a style when
// the edges of that style around it wind to a non-zero count (fill1 edges
// counting one way, fill0 edges the other). Coverage is anti-aliased; what a
// shape covers is composed over what the buffer holds, source-over, with the
// colour's alpha after the colour transform.
#pragma once

#include <cstdint>
#include <vector>

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct RasterMatrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// The movie's colour transform: each channel c becomes
// clamp(c * mul / 256 + add, 0, 255). The identity is mul 256, add 0.
struct RasterColorTransform {
    int mulR = 256, mulG = 256, mulB = 256, mulA = 256;
    int addR = 0, addG = 0, addB = 0, addA = 0;
};

struct RasterColor {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct RasterGradientStop {
    uint8_t ratio = 0;  // 0..255 along the gradient
    RasterColor color;
};

// A decoded bitmap: width * height pixels, row by row from the top, each
// 0xAARRGGBB with straight (not premultiplied) alpha.
struct RasterBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

enum class RasterFillKind {
    Solid,
    LinearGradient,  // gradient square -16384..16384 in x, ratio 0 at the left
    RadialGradient,  // circle of radius 16384 about 0,0, ratio 0 at the centre
    BitmapRepeat,    // bitmap pixel space, tiled
    BitmapClipped,   // bitmap pixel space, edge pixels stretched outside
};

struct RasterFill {
    RasterFillKind kind = RasterFillKind::Solid;
    RasterColor color;                       // Solid
    std::vector<RasterGradientStop> stops;   // gradients, ratios ascending
    RasterMatrix matrix;                     // gradient or bitmap space -> shape space
    const RasterBitmap* bitmap = nullptr;    // bitmap fills; null draws nothing
};

struct RasterLine {
    double width = 20;  // in shape units (twips); drawn at least one pixel wide
    RasterColor color;
};

// One straight or quadratic edge in shape units. Style indices are 1-based
// into the shape's arrays; 0 is none.
struct RasterEdge {
    double x0 = 0, y0 = 0;
    double cx = 0, cy = 0;  // control point, when curved
    double x1 = 0, y1 = 0;
    bool curved = false;
    int fill0 = 0;
    int fill1 = 0;
    int line = 0;
};

struct RasterShape {
    std::vector<RasterFill> fills;
    std::vector<RasterLine> lines;
    std::vector<RasterEdge> edges;
};

// A pixel rectangle, right and bottom exclusive.
struct RasterRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
};

// A 32-bit top-down buffer (a DIB section's bits): each pixel 0x00RRGGBB in
// a uint32_t (blue in the lowest byte), stride in pixels. Nothing outside
// clip is written.
struct RasterTarget {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    RasterRect clip;
};

// Draws the shape through toPixels and the colour transform: fills first,
// then strokes over them. Malformed input (a style index past its array,
// non-finite coordinates, an empty gradient) draws that part as nothing.
void DrawRasterShape(RasterTarget& target, const RasterShape& shape, const RasterMatrix& toPixels,
                     const RasterColorTransform& cxform);

// The pixels the shape can touch through toPixels (strokes and the
// anti-aliased fringe included); empty for an empty shape. The engine's
// dirty areas are built from these.
RasterRect RasterShapeBounds(const RasterShape& shape, const RasterMatrix& toPixels);

// Fills a rectangle of the target (within its clip) with one opaque colour.
void RasterFillRect(RasterTarget& target, const RasterRect& rect, RasterColor color);

// Helpers the engine shares with the rasteriser.
RasterMatrix MultiplyRasterMatrix(const RasterMatrix& first, const RasterMatrix& then);  // then(first(p))
RasterColorTransform CombineColorTransforms(const RasterColorTransform& inner,
                                            const RasterColorTransform& outer);
RasterColor ApplyColorTransform(const RasterColorTransform& cxform, RasterColor color);

// The SWF rasteriser redrawing a control-panel-like scene in full: a
// 550 x 342 buffer, a gradient backdrop, 21 rounded buttons with a radial
// gradient and an outline, a label of glyph-like curves on each, and a few
// circles and a bitmap panel: about 50 shapes and 6,000 edges, in twips
// through a 1/20 matrix as the engine draws them.
//
// tools/wine build/bench/raster_bench.exe [SECONDS [PICTURE.ppm]]
// prints "shapes=<n> frames=<n> fps=<f> ms_per_frame=<t>" after redrawing
// for SECONDS (2) of wall time, and writes the last frame to PICTURE.ppm
// when named, to look at.
#include "SwfRaster.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// Scene positions are written in pixels; the helpers multiply them by this, and main's matrix
// divides by it again, so both must use the same value.
constexpr int kWidth = 550, kHeight = 342;
constexpr double kTwips = 20;

double Now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

RasterColor Rgb(uint32_t rgb, uint8_t alpha = 255)
{
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
}

// The fill goes on the fill1 side only. The scene passes 1 for a shape's single fill or line style
// and 0 where it wants none.
void Line(RasterShape& s, double x0, double y0, double x1, double y1, int fill, int line)
{
    RasterEdge e;
    e.x0 = x0 * kTwips, e.y0 = y0 * kTwips, e.x1 = x1 * kTwips, e.y1 = y1 * kTwips;
    e.fill1 = fill, e.line = line;
    s.edges.push_back(e);
}

// Relies on Line appending exactly one edge, which it then bends towards the control point (cx,
// cy).
void Curve(RasterShape& s, double x0, double y0, double cx, double cy, double x1, double y1, int fill, int line)
{
    Line(s, x0, y0, x1, y1, fill, line);
    s.edges.back().curved = true;
    s.edges.back().cx = cx * kTwips, s.edges.back().cy = cy * kTwips;
}

// A rectangle with corners of radius r, clockwise, in pixels.
void RoundRect(RasterShape& s, double l, double t, double r, double b, double radius, int fill, int line)
{
    // Each edge starts where the last one ended, which closes the outline. The radius may be at
    // most half the shorter side, or the straight edges run backwards.
    Line(s, l + radius, t, r - radius, t, fill, line);
    Curve(s, r - radius, t, r, t, r, t + radius, fill, line);
    Line(s, r, t + radius, r, b - radius, fill, line);
    Curve(s, r, b - radius, r, b, r - radius, b, fill, line);
    Line(s, r - radius, b, l + radius, b, fill, line);
    Curve(s, l + radius, b, l, b, l, b - radius, fill, line);
    Line(s, l, b - radius, l, t + radius, fill, line);
    Curve(s, l, t + radius, l, t, l + radius, t, fill, line);
}

void Circle(RasterShape& s, double cx, double cy, double r, int fill, int line)
{
    // Eight curves of 45 degrees. Each control point lies where the tangents at the curve's two
    // ends meet, at r / cos(22.5°): about 10.82 for a radius of 10.
    const double pi = 3.14159265358979323846, step = pi / 4, reach = r / std::cos(step / 2);
    for (int i = 0; i < 8; ++i) {
        double a0 = i * step, a1 = (i + 1) * step, am = (i + 0.5) * step;
        Curve(s, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + reach * std::cos(am), cy + reach * std::sin(am),
              cx + r * std::cos(a1), cy + r * std::sin(a1), fill, line);
    }
}

RasterFill Solid(uint32_t rgb, uint8_t alpha = 255)
{
    RasterFill f;
    f.color = Rgb(rgb, alpha);
    return f;
}

RasterFill Gradient(RasterFillKind kind, uint32_t from, uint32_t to, double cx, double cy, double size)
{
    RasterFill f;
    f.kind = kind;
    f.stops = {{0, Rgb(from)}, {255, Rgb(to)}};
    // Scales 32768 gradient units to size pixels: a size of 550 gives 550 * 20 / 32768, about
    // 0.336 twips a unit.
    f.matrix.a = f.matrix.d = size * kTwips / 32768;
    f.matrix.tx = cx * kTwips, f.matrix.ty = cy * kTwips;
    return f;
}

// The panel's fill keeps a pointer to bitmap, so the bitmap must outlive the returned shapes.
// Their order is the drawing order: 1 backdrop, 1 caption, 21 buttons each followed by its label,
// 1 panel and 4 dots, 49 in all.
std::vector<RasterShape> Scene(const RasterBitmap& bitmap)
{
    std::vector<RasterShape> shapes;
    RasterShape backdrop;
    backdrop.fills.push_back(Gradient(RasterFillKind::LinearGradient, 0x203060, 0x6080C0, 275, 171, 550));
    RoundRect(backdrop, 0, 0, kWidth, kHeight, 12, 1, 0);
    shapes.push_back(backdrop);

    RasterShape caption;
    caption.fills.push_back(Solid(0x101830, 200));
    caption.lines.push_back({20, Rgb(0xFFFFFF)});
    RoundRect(caption, 26, 24, 524, 48, 8, 1, 1);
    Circle(caption, 486, 36, 10, 1, 1);
    Circle(caption, 510, 36, 10, 1, 1);
    shapes.push_back(caption);

    for (int i = 0; i < 21; ++i) {
        // Three columns and seven rows: i = 20 is column 2, row 6, so its corner is at (370, 294).
        double l = 30 + (i % 3) * 170, t = 60 + (i / 3) * 39;
        RasterShape button;
        button.fills.push_back(Gradient(RasterFillKind::RadialGradient, 0xE0E8FF, 0x4060A0, l + 40, t + 10, 160));
        button.lines.push_back({30, Rgb(0x000020)});
        RoundRect(button, l, t, l + 150, t + 32, 8, 1, 1);
        shapes.push_back(button);

        // A label: twelve glyph-like letters of 20 edges, a ring and a stem.
        RasterShape label;
        label.fills.push_back(Solid(0x000000));
        for (int g = 0; g < 12; ++g) {
            double gx = l + 20 + g * 9.5, gy = t + 17;
            Circle(label, gx, gy, 4, 1, 0);
            Circle(label, gx, gy, 2.5, 0, 0);
            // The last eight edges are the inner circle just added, so this must come before
            // RoundRect appends more. It runs the same way round as the outer circle, so its fill
            // has to change sides to leave a hole; the 8 must match Circle's edge count.
            for (size_t e = label.edges.size() - 8; e < label.edges.size(); ++e)
                label.edges[e].fill1 = 0, label.edges[e].fill0 = 1;
            RoundRect(label, gx + 3, gy - 9, gx + 4.5, gy + 4, 0.5, 1, 0);
        }
        shapes.push_back(label);
    }

    RasterShape panel;
    RasterFill tiles;
    tiles.kind = RasterFillKind::BitmapRepeat;
    tiles.bitmap = &bitmap;
    // 20 twips a bitmap pixel, undone by the 1/20 matrix, draws the tiles at one screen pixel
    // each.
    tiles.matrix.a = tiles.matrix.d = kTwips;
    panel.fills.push_back(tiles);
    RoundRect(panel, 30, 336 - 60, 200, 336, 6, 1, 0);
    shapes.push_back(panel);

    for (int i = 0; i < 4; ++i) {
        RasterShape dot;
        dot.fills.push_back(Solid(0xFFC040, 160));
        dot.lines.push_back({40, Rgb(0xFFFFFF)});
        Circle(dot, 260 + i * 70, 310, 18, 1, 1);
        shapes.push_back(dot);
    }
    return shapes;
}
} // namespace

int main(int argc, char** argv)
{
    double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    RasterBitmap bitmap{16, 16, std::vector<uint32_t>(256)};
    for (int i = 0; i < 256; ++i)
        bitmap.pixels[i] = ((i / 16 + i % 16) % 2) ? 0xFFC0C0C0 : 0xFF808080;
    std::vector<RasterShape> shapes = Scene(bitmap);
    // The target holds a bare pointer into this vector, which must not be resized while drawing
    // goes on.
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    RasterTarget target{pixels.data(), kWidth, kHeight, kWidth, {0, 0, kWidth, kHeight}};
    RasterMatrix toPixels;
    toPixels.a = toPixels.d = 1 / kTwips;
    RasterColorTransform identity;

    int frames = 0;
    double start = Now(), elapsed = 0;
    // Runs at least once, so frames is not zero in the divisions below even when SECONDS is 0 or
    // not a number.
    do {
        // Clearing first keeps translucent shapes and the corners outside the rounded backdrop
        // from building on the previous frame.
        RasterFillRect(target, target.clip, Rgb(0xFFFFFF));
        for (const RasterShape& shape : shapes)
            DrawRasterShape(target, shape, toPixels, identity);
        ++frames;
        elapsed = Now() - start;
    } while (elapsed < seconds);
    std::printf("shapes=%zu frames=%d fps=%.1f ms_per_frame=%.3f\n", shapes.size(), frames, frames / elapsed,
                1000 * elapsed / frames);
    if (argc > 2) {
        // Binary mode, since text mode on Windows would put a carriage return before each pixel
        // byte of value 10.
        if (FILE* out = std::fopen(argv[2], "wb")) {
            std::fprintf(out, "P6\n%d %d\n255\n", kWidth, kHeight);
            for (uint32_t p : pixels) {
                // Pixels hold red, green and blue from bit 16 down; the top byte is dropped, as P6
                // has no alpha.
                unsigned char rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
                std::fwrite(rgb, 1, 3, out);
            }
            std::fclose(out);
        }
    }
    return 0;
}

// Placeholder until the scan converter lands: bounds and rectangles are
// real, shapes draw nothing.
#include "SwfRaster.h"

#include <algorithm>
#include <cmath>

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

RasterColorTransform CombineColorTransforms(const RasterColorTransform& inner,
                                            const RasterColorTransform& outer)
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

void DrawRasterShape(RasterTarget&, const RasterShape&, const RasterMatrix&, const RasterColorTransform&)
{
}

RasterRect RasterShapeBounds(const RasterShape& shape, const RasterMatrix& m)
{
    if (shape.edges.empty())
        return {};
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    auto add = [&](double x, double y) {
        double px = m.a * x + m.c * y + m.tx, py = m.b * x + m.d * y + m.ty;
        minX = std::min(minX, px), maxX = std::max(maxX, px);
        minY = std::min(minY, py), maxY = std::max(maxY, py);
    };
    for (const RasterEdge& e : shape.edges) {
        add(e.x0, e.y0);
        add(e.x1, e.y1);
        if (e.curved)
            add(e.cx, e.cy);
    }
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY))
        return {};
    return {static_cast<int>(std::floor(minX)) - 1, static_cast<int>(std::floor(minY)) - 1,
            static_cast<int>(std::ceil(maxX)) + 2, static_cast<int>(std::ceil(maxY)) + 2};
}

void RasterFillRect(RasterTarget& target, const RasterRect& rect, RasterColor color)
{
    int left = std::max({rect.left, target.clip.left, 0});
    int top = std::max({rect.top, target.clip.top, 0});
    int right = std::min({rect.right, target.clip.right, target.width});
    int bottom = std::min({rect.bottom, target.clip.bottom, target.height});
    uint32_t value = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
    for (int y = top; y < bottom; ++y)
        std::fill(target.pixels + static_cast<size_t>(y) * target.stride + left,
                  target.pixels + static_cast<size_t>(y) * target.stride + right, value);
}

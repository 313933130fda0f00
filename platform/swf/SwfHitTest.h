// Whether a point in shape units lies inside a shape's fills, by the same
// non-zero rule the rasteriser paints with (strokes do not count). Buttons
// test their hit shapes with it.
#pragma once

#include "SwfRaster.h"

bool RasterShapeContains(const RasterShape& shape, double x, double y);

// The inverse of an affine matrix; false when it has none.
bool InvertRasterMatrix(const RasterMatrix& m, RasterMatrix& inverse);

// The movie's shared records (rectangles, colours, matrices, colour
// transforms, fill and line styles, shapes) read from a CSwfBitReader.
// Each returns what it read; a record cut short leaves the reader failed,
// which the caller tests once per tag.
#pragma once

#include "SwfBitReader.h"
#include "SwfMovie.h"

struct SwfRect {
    int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

SwfRect ReadSwfRect(CSwfBitReader& in);
RasterColor ReadSwfRgb(CSwfBitReader& in);
RasterColor ReadSwfRgba(CSwfBitReader& in);
RasterMatrix ReadSwfMatrix(CSwfBitReader& in);
RasterColorTransform ReadSwfColorTransform(CSwfBitReader& in, bool withAlpha);

// DefineShape (version 1), DefineShape2 (2) and DefineShape3 (3, colours
// with alpha): styles and records flattened into one shape in twips. A
// bitmap fill is bound to a bitmap of the movie defined before it.
void ReadSwfShapeWithStyles(CSwfBitReader& in, int version, const SwfMovie& movie, RasterShape& shape);

// A glyph's outline: records only, fill style 1 standing for the text's
// colour.
void ReadSwfGlyphShape(CSwfBitReader& in, RasterShape& shape);

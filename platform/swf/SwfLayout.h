// Where the movie's frame lands in the player's rectangle: the scale-mode
// word's low four bits pick the scale, its alignment bits the place of what
// the scale leaves over, and the result maps twips to pixels.
#pragma once

#include "SwfRaster.h"

enum SwfScaleMode {
    SwfShowAll = 0,
    SwfNoBorder = 1,
    SwfExactFit = 2,
    SwfNoScale = 3,
    SwfAlignLeft = 0x10,
    SwfAlignRight = 0x20,
    SwfAlignTop = 0x40,
    SwfAlignBottom = 0x80,
};

// frame: the movie's frame rectangle in twips (x-min, x-max, y-min, y-max).
RasterMatrix ComputeSwfLayout(int xMin, int xMax, int yMin, int yMax, const RasterRect& player, int scaleMode);

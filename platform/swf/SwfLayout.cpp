/*
 * Fits the movie's frame into the player's rectangle: a scale per axis comes first, then the space
 * it leaves over is placed, and both end up in one matrix.
 */
#include "SwfLayout.h"

#include <algorithm>

namespace {

// What is left of the player's side after the scaled movie, put at the
// start, the end or shared on both sides.
double Offset(double extra, int scaleMode, int startBit, int endBit)
{
    // extra is negative when the scaled movie is larger than the player; halving it then lets
    // equal parts stick out on both sides. The start bit wins if both are set.
    if (scaleMode & startBit)
        return 0;
    if (scaleMode & endBit)
        return extra;
    return extra / 2;
}

}  // namespace

RasterMatrix ComputeSwfLayout(int xMin, int xMax, int yMin, int yMax, const RasterRect& player, int scaleMode)
{
    double movieWidth = (xMax - xMin) / 20.0, movieHeight = (yMax - yMin) / 20.0;
    double width = player.right - player.left, height = player.bottom - player.top;
    double sx = 1, sy = 1;
    // An empty side on either rectangle keeps the scale at 1, as SwfNoScale does.
    if (movieWidth > 0 && movieHeight > 0 && width > 0 && height > 0) {
        switch (scaleMode & 0x0F) {
        case SwfShowAll:
            sx = sy = std::min(width / movieWidth, height / movieHeight);
            break;
        case SwfNoBorder:
            sx = sy = std::max(width / movieWidth, height / movieHeight);
            break;
        case SwfExactFit:
            sx = width / movieWidth;
            sy = height / movieHeight;
            break;
        default:
            break;
        }
    }
    RasterMatrix m;
    m.a = sx / 20;
    m.d = sy / 20;
    // A 550-pixel movie scaled by 1.5 in an 1100-pixel player leaves 275, so it starts at 137.5
    // when centred.
    m.tx = player.left + Offset(width - movieWidth * sx, scaleMode, SwfAlignLeft, SwfAlignRight) - xMin * m.a;
    m.ty = player.top + Offset(height - movieHeight * sy, scaleMode, SwfAlignTop, SwfAlignBottom) - yMin * m.d;
    return m;
}

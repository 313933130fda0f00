// The picture view's sizes: normal, fitted, zoomed, centred, and what is
// left black around the picture.
#include "views/PictureZoom.h"

#include <gtest/gtest.h>

namespace
{
// RECT is a plain C structure without a comparison of its own. SameRect builds on this one and
// adds a message with all four sides, which GoogleTest could not print by itself.
bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult SameRect(const RECT& actual, const RECT& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.left << ", " << actual.top << ", " << actual.right << ", "
                                         << actual.bottom << ") instead of (" << expected.left << ", " << expected.top
                                         << ", " << expected.right << ", " << expected.bottom << ")";
}

// What the user does to the view, as one list, so that a case can mix commands and layouts in the
// order they happen.
enum Step
{
    Normal,
    Fit,
    Bigger,
    Smaller,
    Place,   // lay out in the case's client area, as painting does
};

// The steps run in order on a fresh zoom; picture and stretched are what the last Place must give,
// so the list has to end with one.
struct ZoomCase
{
    const char* name;
    int clientWidth, clientHeight, width, height;
    std::vector<Step> steps;
    RECT picture;
    bool stretched;
};

// Client areas of 415 x 315 leave 400 x 300 for fitting.
const ZoomCase kZoomCases[] = {
    {"smaller than the pane at 1.0: centred", 415, 315, 100, 50, {Place}, {157, 132, 257, 182}, false},
    {"larger than the pane at 1.0: centred over the edges", 100, 100, 200, 150, {Place}, {-50, -25, 150, 125}, false},
    {"Bigger five times: 1.5 times the size", 415, 315, 100, 50, {Bigger, Bigger, Bigger, Bigger, Bigger, Place},
     {132, 120, 282, 195}, true},
    {"Smaller three times: 0.7", 415, 315, 100, 50, {Smaller, Smaller, Smaller, Place}, {172, 140, 242, 175}, true},
    {"fit, width the smaller scale", 415, 315, 800, 400, {Fit, Place}, {7, 57, 407, 257}, true},
    {"fit, height the smaller scale", 415, 315, 100, 600, {Fit, Place}, {182, 7, 232, 307}, true},
    {"fit enlarges a small picture", 415, 315, 40, 30, {Fit, Place}, {7, 7, 407, 307}, true},
    {"Bigger after fit goes on from the fitted size", 415, 315, 800, 400, {Fit, Place, Bigger, Place},
     {-32, 37, 448, 277}, true},
    {"Smaller after fit goes on from the fitted size", 415, 315, 800, 400, {Fit, Place, Smaller, Place},
     {47, 77, 367, 237}, true},
    {"Normal after zooming", 415, 315, 100, 50, {Bigger, Normal, Place}, {157, 132, 257, 182}, false},
    {"fit in a pane smaller than the margin", 10, 10, 100, 50, {Fit, Place}, {5, 5, 5, 5}, true},
};

// Centring halves the space left over and drops the fraction: five steps up make 100 x 50 into 150
// x 75, and (415 - 150) / 2 = 132.5 gives 132. Fitting takes the smaller of the two scales: 800 x
// 400 into 400 x 300 is 0.5 and not 0.75.
TEST(PictureZoom, StepsAndPlacement)
{
    for (const ZoomCase& row : kZoomCases) {
        PictureZoom zoom;
        PicturePlacement placement;
        for (Step step : row.steps) {
            switch (step) {
            case Normal: SetNormal(zoom); break;
            case Fit: SetFit(zoom); break;
            case Bigger: ZoomIn(zoom); break;
            case Smaller: ZoomOut(zoom); break;
            case Place:
                // Also changes the zoom: under fit it stores the scale it worked out. That is why
                // the cases that step on from a fit place the picture first, so that Bigger goes
                // from 0.5 to 0.6 and 800 becomes 480.
                placement = PlacePicture(row.clientWidth, row.clientHeight, row.width, row.height, zoom);
                break;
            }
        }
        EXPECT_TRUE(SameRect(placement.picture, row.picture)) << row.name;
        EXPECT_EQ(placement.stretched, row.stretched) << row.name;
    }
}

TEST(PictureZoom, SmallerStopsAtOneTenth)
{
    PictureZoom zoom;
    // Nine steps of 0.1 lead from 1.0 to 0.1. The comparisons allow for rounding, since 0.1 has no
    // exact float value.
    for (int i = 0; i < 9; ++i)
        ZoomOut(zoom);
    EXPECT_FLOAT_EQ(zoom.zoom, 0.1f);
    ZoomOut(zoom);
    EXPECT_FLOAT_EQ(zoom.zoom, 0.1f);
    // The floor shows in the layout as well: 100 pixels at 0.1 are 10.
    EXPECT_EQ(PlacePicture(1000, 1000, 100, 50, zoom).picture.right -
                  PlacePicture(1000, 1000, 100, 50, zoom).picture.left,
              10);
    // The step at the floor must leave no debt behind: one step up leads straight to 0.2.
    ZoomIn(zoom);
    EXPECT_FLOAT_EQ(zoom.zoom, 0.2f);

    // A fitted scale below the floor is kept: Smaller does not enlarge.
    PictureZoom fitted;
    SetFit(fitted);
    // The margin of 15 leaves 100 pixels for 2000, a scale of 0.05, which is stored in fitScale.
    PlacePicture(115, 115, 2000, 2000, fitted);
    EXPECT_FLOAT_EQ(fitted.fitScale, 0.05f);
    ZoomOut(fitted);
    // A zoom step ends fitting and starts from the fitted scale. Raising it to the floor of 0.1
    // would double the picture on a command to shrink it.
    EXPECT_FALSE(fitted.fit);
    EXPECT_FLOAT_EQ(fitted.zoom, 0.05f);
}

TEST(PictureZoom, UncentredPictureStartsTopLeft)
{
    PictureZoom zoom;
    // Centring is on unless it is turned off, as the cases above rely on.
    zoom.centre = false;
    EXPECT_TRUE(SameRect(PlacePicture(415, 315, 100, 50, zoom).picture, RECT{0, 0, 100, 50}));
}

TEST(PictureZoom, BandsCoverTheRestOfTheClientArea)
{
    const RECT client{0, 0, 400, 300};
    const auto bands = PictureBands(client, RECT{150, 125, 250, 175});
    // The upper and lower bands take the full width and the side bands just the picture's height,
    // so no pixel is filled twice. The areas add up: 50000 + 50000 + 7500 + 7500, and 5000 for the
    // picture, make 400 x 300.
    EXPECT_TRUE(SameRect(bands[0], RECT{0, 0, 400, 125}));
    EXPECT_TRUE(SameRect(bands[1], RECT{0, 175, 400, 300}));
    EXPECT_TRUE(SameRect(bands[2], RECT{0, 125, 150, 175}));
    EXPECT_TRUE(SameRect(bands[3], RECT{250, 125, 400, 175}));
    // A picture over every edge leaves nothing to fill.
    for (const RECT& band : PictureBands(client, RECT{-50, -25, 450, 325}))
        EXPECT_TRUE(band.left >= band.right || band.top >= band.bottom);
}

TEST(PictureZoom, CaptionCentredAboveTheBottom)
{
    // The origin is the text's upper left corner: (400 - 100) / 2 across, and a gap of 10 below
    // the 16 of its height.
    const POINT origin = CaptionOrigin(RECT{0, 0, 400, 300}, SIZE{100, 16});
    EXPECT_EQ(origin.x, 150);
    EXPECT_EQ(origin.y, 300 - 10 - 16);
}
}

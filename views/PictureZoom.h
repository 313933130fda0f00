// The picture view's sizes as plain arithmetic: normal size, fit to the
// window, zoom steps, where the picture goes in the client area, the black
// bands around it and where the caption goes. The view only draws what
// these say.
#pragma once

#include <windows.h>

#include <array>

struct PictureZoom
{
    bool fit = false;
    float fitScale = 1.0f;   // the scale the last fitted placement used
    float zoom = 1.0f;
    bool centre = true;
};

// One Bigger or Smaller step. Smaller never takes the zoom below kMinZoom
// (below it a picture shrinks to nothing and a further step would turn it
// over); a fitted scale already below it is kept.
constexpr float kZoomStep = 0.1f;
constexpr float kMinZoom = 0.1f;

// A fitted or zoomed picture keeps this margin free on the right and at the
// bottom of the client area.
constexpr int kPictureMargin = 15;

// The caption's bottom edge lies this far above the client area's bottom.
constexpr int kCaptionLift = 10;

void SetNormal(PictureZoom& zoom);   // fit off, zoom 1.0
void SetFit(PictureZoom& zoom);      // fit on, zoom 1.0
// When fitting, the step starts from the last fit scale and fitting ends.
void ZoomIn(PictureZoom& zoom);
void ZoomOut(PictureZoom& zoom);

// Where the picture of width x height goes in a client area of its size
// (origin 0, 0), and whether it must be stretched. Fitting stores its scale
// in zoom.fitScale.
struct PicturePlacement
{
    RECT picture{};
    bool stretched = false;
};
PicturePlacement PlacePicture(int clientWidth, int clientHeight, int width, int height, PictureZoom& zoom);

// The parts of the client area around the picture: above, below, left and
// right of it; empty where the picture reaches or passes the edge.
std::array<RECT, 4> PictureBands(const RECT& client, const RECT& picture);

// The caption's top-left corner: centred horizontally, its bottom
// kCaptionLift pixels above the client area's bottom.
POINT CaptionOrigin(const RECT& client, SIZE text);

#include "views/PictureZoom.h"

#include <algorithm>
#include <cmath>

namespace
{
// Zoom factors are kept to four decimals, so that repeated steps of 0.1
// land on their tenths (ten steps down from 1.0 in float arithmetic end a
// hair above 0, and 0.9 would give a 100-pixel side of 89).
float Rounded(float zoom)
{
    return static_cast<float>(std::round(double{zoom} * 10000.0) / 10000.0);
}

// A side times a scale, rounded towards zero; the tolerance absorbs the
// float representation of the scale (1.3f is a little below 1.3).
int Scaled(int side, double scale)
{
    return static_cast<int>(side * scale * (1.0 + 1e-6));
}

void StartStep(PictureZoom& zoom)
{
    if (zoom.fit) {
        zoom.zoom = zoom.fitScale;
        zoom.fit = false;
    }
}
}

void SetNormal(PictureZoom& zoom)
{
    zoom.fit = false;
    zoom.zoom = 1.0f;
}

void SetFit(PictureZoom& zoom)
{
    zoom.fit = true;
    zoom.zoom = 1.0f;
}

void ZoomIn(PictureZoom& zoom)
{
    StartStep(zoom);
    zoom.zoom = Rounded(zoom.zoom + kZoomStep);
}

void ZoomOut(PictureZoom& zoom)
{
    StartStep(zoom);
    // A fitted scale already below the floor stays: Smaller never enlarges.
    zoom.zoom = std::max(Rounded(zoom.zoom - kZoomStep), std::min(zoom.zoom, kMinZoom));
}

PicturePlacement PlacePicture(int clientWidth, int clientHeight, int width, int height, PictureZoom& zoom)
{
    int shownWidth = width;
    int shownHeight = height;
    if (width > 0 && height > 0 && (zoom.fit || zoom.zoom != 1.0f)) {
        const int availableWidth = std::max(clientWidth - kPictureMargin, 0);
        const int availableHeight = std::max(clientHeight - kPictureMargin, 0);
        if (zoom.fit) {
            const double widthScale = double(availableWidth) / width;
            const double heightScale = double(availableHeight) / height;
            if (widthScale <= heightScale) {
                shownWidth = availableWidth;
                shownHeight = Scaled(height, widthScale);
            } else {
                shownHeight = availableHeight;
                shownWidth = Scaled(width, heightScale);
            }
            zoom.fitScale = static_cast<float>(std::min(widthScale, heightScale));
        } else {
            shownWidth = Scaled(width, zoom.zoom);
            shownHeight = Scaled(height, zoom.zoom);
        }
    }
    PicturePlacement placement;
    const int left = zoom.centre ? (clientWidth - shownWidth) / 2 : 0;
    const int top = zoom.centre ? (clientHeight - shownHeight) / 2 : 0;
    placement.picture = RECT{left, top, left + shownWidth, top + shownHeight};
    placement.stretched = shownWidth != width || shownHeight != height;
    return placement;
}

std::array<RECT, 4> PictureBands(const RECT& client, const RECT& picture)
{
    // The picture clipped to the client area; the bands fill the rest.
    const LONG top = std::clamp(picture.top, client.top, client.bottom);
    const LONG bottom = std::clamp(picture.bottom, top, client.bottom);
    const LONG left = std::clamp(picture.left, client.left, client.right);
    const LONG right = std::clamp(picture.right, left, client.right);
    return {RECT{client.left, client.top, client.right, top}, RECT{client.left, bottom, client.right, client.bottom},
            RECT{client.left, top, left, bottom}, RECT{right, top, client.right, bottom}};
}

POINT CaptionOrigin(const RECT& client, SIZE text)
{
    return POINT{client.left + (client.right - client.left - text.cx) / 2, client.bottom - kCaptionLift - text.cy};
}

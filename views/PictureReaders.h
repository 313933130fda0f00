// The picture view's one table of readers: a picture kind of the preview
// pipeline (5 BMP, 6 JPEG, 7 GIF) to the reader that turns its bytes into a
// packed DIB from the DIB heap (DibMemory.h), with the picture's size.
#pragma once

#include "views/DibBlock.h"

#include <cstddef>

constexpr int kPreviewKindBmp = 5;
constexpr int kPreviewKindJpeg = 6;
constexpr int kPreviewKindGif = 7;

struct DecodedPicture
{
    DibBlock dib;      // nullptr when the reader refused the data
    int width = 0;
    int height = 0;    // rows, positive
};

// Any other kind, and data a reader refuses, give no picture.
DecodedPicture ReadPicture(int kind, const void* data, size_t length);

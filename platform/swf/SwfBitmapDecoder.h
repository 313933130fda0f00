// DefineBitsLossless (20) and DefineBitsLossless2 (36): zlib-packed
// pixels, format 3 (8-bit indices into a colour table, rows padded to four
// bytes) or 5 (four bytes a pixel: a pad byte or alpha, then red, green,
// blue). Lossless2 carries alpha, premultiplied in the movie; the result
// has straight alpha. The bitmap must inflate to exactly its size.
#pragma once

#include "SwfRaster.h"

#include <cstddef>
#include <cstdint>

// Each side of a bitmap is at most this many pixels, and all of it at
// most kMaxSwfBitmapPixels, so a hostile size cannot ask for more memory
// than a movie may hold.
constexpr int kMaxSwfBitmapSide = 8192;
constexpr uint32_t kMaxSwfBitmapPixels = 16u * 1024 * 1024;

// body is the tag after its character id. False for an unknown format, a
// size out of bounds, or data that does not inflate to the size.
bool DecodeSwfLosslessBitmap(const uint8_t* body, size_t size, bool withAlpha, RasterBitmap& bitmap);

// The BMP reader of the picture view: the bytes of a BMP file (or of a
// packed DIB without the file header) into one packed DIB of the form every
// picture reader hands the view: a 40-byte BITMAPINFOHEADER, the three
// colour masks of a bit-field picture, the colour table in 4-byte entries,
// then the pixel rows, bottom row first. Standard C++ only, so that the
// host-native fuzz build compiles it.
//
// Accepted: the 12-byte core header (1, 4, 8 or 24 bits) and the 40-byte
// info header with 1, 4, 8, 16, 24 or 32 bits uncompressed, 8-bit RLE8,
// 4-bit RLE4, and 16- or 32-bit BI_BITFIELDS. Every other header size or
// compression is refused, and so is a picture without width or height, a
// colour table larger than its depth can index (256 beyond 8 bits), a
// picture larger than kMaxPictureBytes, and any header, mask, table or
// pixel byte that the data does not hold.
//
// A top-down picture (negative height) is turned into bottom-up rows, so the
// view never meets a negative height. The compressed rows of RLE pictures
// are copied as they are and followed by an end-of-bitmap code outside the
// image size, so a damaged stream cannot run GDI's decoder past the block.
#pragma once

#include "views/DibBlock.h"

#include <cstddef>

struct BmpPicture
{
    DibBlock dib;        // nullptr when the data was refused
    size_t bytes = 0;    // the block's size
    int width = 0;
    int height = 0;      // rows, always positive
};

// withFileHeader: data starting with "BM" has a 14-byte file header whose
// bits offset (from the start of the data) locates the pixels; any other
// data, or withFileHeader false, starts with the bitmap header and has its
// pixels right after the colour table.
BmpPicture LoadBmp(const void* data, size_t length, bool withFileHeader);

// The layout of a packed device-independent bitmap (a bitmap resource: a
// BITMAPINFOHEADER, its colour table, then the pixel rows), read field by
// field, little-endian, and checked against the bytes' size before anything
// draws from it. Standard C++ only, so that the host-native fuzz build
// compiles it.
#pragma once

#include <cstddef>
#include <cstdint>

struct PackedDibLayout
{
    static constexpr size_t kHeaderSize = 40;   // BITMAPINFOHEADER
    static constexpr uint32_t kMaxSide = 0x7FFF;

    uint32_t headerSize = 0;   // biSize: 40 or more (later header versions)
    int32_t width = 0;
    int32_t height = 0;        // negative: top-down rows
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t clrUsed = 0;
    size_t tableOffset = 0;    // from the start of the bytes
    size_t tableEntries = 0;   // biClrUsed, else 2^bits up to 8 bits, else 0
    size_t bitsOffset = 0;
    size_t stride = 0;         // bytes per row
    int rows = 0;              // |height|
};

// Reads and checks the layout: an uncompressed (BI_RGB) 1, 4, 8, 16, 24 or
// 32-bit bitmap of one plane, 1 to 32767 pixels each way, whose colour
// table (no more entries than its depth can index; up to 256 for deeper
// bitmaps) and every pixel row lie inside size. False for anything else.
bool ReadPackedDib(const void* dib, size_t size, PackedDibLayout& layout);

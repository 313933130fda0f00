// BMP files written field by field for the reader's tests and the fuzz
// seeds: a picture of the eight pure colours in a fixed pattern, in any of
// the forms the reader takes, with the offsets of its parts for cuts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Rgb
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

enum class BmpHeaderKind
{
    Core,   // 12 bytes, 3-byte table entries
    Info,   // 40 bytes, 4-byte table entries
};

struct BmpShape
{
    int bits = 24;
    BmpHeaderKind header = BmpHeaderKind::Info;
    uint32_t compression = 0;    // BI_RGB, BI_RLE8, BI_RLE4 or BI_BITFIELDS
    bool topDown = false;
    int width = 5;
    int height = 3;
    uint32_t masks[3] = {};      // red, green, blue for BI_BITFIELDS
    uint32_t clrUsed = 0;        // 0: the depth's full table
    bool fileHeader = true;
};

struct BmpFile
{
    std::string bytes;
    size_t headerAt = 0;   // the bitmap header
    size_t masksAt = 0;    // the masks, or where they would be
    size_t tableAt = 0;
    size_t pixelsAt = 0;
};

// The colour of pixel (x, y), y counted from the top row; a 1-bit picture
// uses black and red, a table of fewer than eight entries its own.
Rgb PatternColour(const BmpShape& shape, int x, int y);
// The colour table: the eight colours, then black up to its size.
std::vector<Rgb> PatternTable(const BmpShape& shape);

BmpFile MakeBmp(const BmpShape& shape);

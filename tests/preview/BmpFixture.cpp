/*
 * Builds BMP files in memory from a BmpShape and notes where each part starts. PatternIndex picks
 * the colour number of a pixel; Row encodes it, while PatternColour and PatternTable give the
 * matching colours. File and expected colours agree only because both come from that one formula.
 */
#include "BmpFixture.h"

namespace
{
// Black, red, green, yellow, blue, magenta, cyan, white: components 0 or
// 255 only, so every pixel format holds them exactly.
Rgb Pure(int index)
{
    return Rgb{static_cast<uint8_t>(index & 1 ? 255 : 0), static_cast<uint8_t>(index & 2 ? 255 : 0),
               static_cast<uint8_t>(index & 4 ? 255 : 0)};
}

int TableSize(const BmpShape& shape)
{
    // A given count wins at every depth. With zero, 8 bits or fewer get the full table, 256
    // entries for 8 bits, and deeper formats none.
    if (shape.clrUsed != 0)
        return int(shape.clrUsed);
    return shape.bits <= 8 ? 1 << shape.bits : 0;
}

int PatternIndex(const BmpShape& shape, int x, int y)
{
    // The modulus keeps the index inside a shortened table. With 8 colours, x = 2 and y = 1 give 6
    // + 5 + 2 = 13, so index 5, magenta.
    const int colours = shape.clrUsed != 0 ? int(shape.clrUsed) : shape.bits == 1 ? 2 : 8;
    return (x * 3 + y * 5 + x * y) % colours;
}

void Put(std::string& out, uint32_t value, int bytes)
{
    // Lowest byte first, as BMP stores its numbers: 40 in 4 bytes is 28 00 00 00 in hex.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

// Overwrites in place, so the four bytes must already be there.
void Set32(std::string& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>(value >> (8 * i));
}

// The pixel's value under masks: each component all ones or all zeros.
uint32_t Masked(const Rgb& colour, const uint32_t masks[3])
{
    return (colour.red ? masks[0] : 0) | (colour.green ? masks[1] : 0) | (colour.blue ? masks[2] : 0);
}

std::string Row(const BmpShape& shape, int y)
{
    std::string row;
    if (shape.compression == 1 || shape.compression == 2) {   // RLE8, RLE4: a run of one per pixel
        for (int x = 0; x < shape.width; ++x) {
            const int index = PatternIndex(shape, x, y);
            row.push_back(1);
            // RLE4 takes the first pixel of a run from the high half of the byte: index 5 is
            // written as 0x50.
            row.push_back(static_cast<char>(shape.compression == 1 ? index : index << 4));
        }
        // The end-of-line mark. The length is needed because the text would otherwise end at its
        // first zero. Encoded rows return here, without padding.
        row.append("\0\0", 2);
        return row;
    }
    static const uint32_t kDefault16[3] = {0x7C00, 0x03E0, 0x001F};
    static const uint32_t kDefault32[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    const uint32_t* masks = shape.compression == 3 ? shape.masks : shape.bits == 16 ? kDefault16 : kDefault32;
    uint32_t pending = 0;
    int pendingBits = 0;
    for (int x = 0; x < shape.width; ++x) {
        const Rgb colour = PatternColour(shape, x, y);
        switch (shape.bits) {
        case 1:
        case 4:
        case 8:
            // The leftmost pixel ends up in the highest bits: at 4 bits, indices 1 and 6 make
            // 0x16. Each depth here divides 8, so a byte fills exactly.
            pending = pending << shape.bits | uint32_t(PatternIndex(shape, x, y));
            pendingBits += shape.bits;
            if (pendingBits == 8) {
                row.push_back(static_cast<char>(pending));
                pending = 0;
                pendingBits = 0;
            }
            break;
        case 16:
            Put(row, Masked(colour, masks), 2);
            break;
        case 24:
            row.push_back(static_cast<char>(colour.blue));
            row.push_back(static_cast<char>(colour.green));
            row.push_back(static_cast<char>(colour.red));
            break;
        case 32:
            Put(row, Masked(colour, masks), 4);
            break;
        }
    }
    // A last byte only partly filled is moved up to the high bits: three 1-bit pixels 101 become
    // 0xA0.
    if (pendingBits != 0)
        row.push_back(static_cast<char>(pending << (8 - pendingBits)));
    // Rows end on a 4-byte boundary: 3 pixels of 24 bits take 9 bytes and are padded to 12.
    while (row.size() % 4 != 0)
        row.push_back('\0');
    return row;
}
}

Rgb PatternColour(const BmpShape& shape, int x, int y)
{
    return Pure(PatternIndex(shape, x, y));
}

std::vector<Rgb> PatternTable(const BmpShape& shape)
{
    std::vector<Rgb> table;
    // Entries past the eight stay black.
    for (int i = 0; i < TableSize(shape); ++i)
        table.push_back(i < 8 ? Pure(i) : Rgb{});
    return table;
}

BmpFile MakeBmp(const BmpShape& shape)
{
    BmpFile file;
    std::string& out = file.bytes;
    if (shape.fileHeader) {
        out = "BM";
        Put(out, 0, 4);   // file size, set below
        Put(out, 0, 4);
        Put(out, 0, 4);   // bits offset, set below
    }
    file.headerAt = out.size();
    const bool core = shape.header == BmpHeaderKind::Core;
    std::string pixels;
    // BMP rows run from the bottom up unless the shape is top-down, which the longer header marks
    // with a negative height.
    for (int i = 0; i < shape.height; ++i)
        pixels += Row(shape, shape.topDown ? i : shape.height - 1 - i);
    // The end-of-bitmap mark, added once after the last row and counted in the image size below.
    if (shape.compression == 1 || shape.compression == 2)
        pixels.append("\0\1", 2);
    // The core header has 12 bytes with 16-bit sizes, and its table entries have three bytes
    // instead of four.
    if (core) {
        Put(out, 12, 4);
        Put(out, uint32_t(shape.width), 2);
        Put(out, uint32_t(shape.height), 2);
        Put(out, 1, 2);
        Put(out, uint32_t(shape.bits), 2);
    } else {
        Put(out, 40, 4);
        Put(out, uint32_t(shape.width), 4);
        Put(out, uint32_t(shape.topDown ? -shape.height : shape.height), 4);
        Put(out, 1, 2);
        Put(out, uint32_t(shape.bits), 2);
        Put(out, shape.compression, 4);
        Put(out, shape.compression == 1 || shape.compression == 2 ? uint32_t(pixels.size()) : 0, 4);
        Put(out, 2835, 4);   // 72 dots per inch
        Put(out, 2835, 4);
        Put(out, shape.clrUsed, 4);
        Put(out, 0, 4);
    }
    // Without masks this is the same offset as tableAt.
    file.masksAt = out.size();
    if (shape.compression == 3)
        for (uint32_t mask : shape.masks)
            Put(out, mask, 4);
    file.tableAt = out.size();
    for (const Rgb& colour : PatternTable(shape)) {
        out.push_back(static_cast<char>(colour.blue));
        out.push_back(static_cast<char>(colour.green));
        out.push_back(static_cast<char>(colour.red));
        if (!core)
            out.push_back('\0');
    }
    file.pixelsAt = out.size();
    out += pixels;
    if (shape.fileHeader) {
        // Both numbers are known only now. They lie at 2, right after "BM", and at 10, after the
        // size and the reserved field.
        Set32(out, 2, uint32_t(out.size()));
        Set32(out, 10, uint32_t(file.pixelsAt));
    }
    return file;
}

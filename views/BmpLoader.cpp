/*
 * Turns the bytes of a BMP, with or without its file header, into one newly allocated packed DIB
 * with a single fixed header form. ReadHeader first decodes either header form into a BmpHeader
 * and refuses unsupported combinations. LoadBmp then works out where the table and pixels lie,
 * checks those ranges against the input length and the size limit, and only afterwards allocates
 * and copies. That order matters: the copy steps do no bounds checks of their own. Each refusal
 * returns an empty BmpPicture.
 */
#include "views/BmpLoader.h"

#include "views/DibMemory.h"
#include "views/PictureLimits.h"

#include "zipformat/ByteOrder.h"

#include <cstring>

namespace
{
constexpr size_t kFileHeaderSize = 14;   // BITMAPFILEHEADER
constexpr uint32_t kCoreHeaderSize = 12;   // BITMAPCOREHEADER
constexpr uint32_t kInfoHeaderSize = 40;   // BITMAPINFOHEADER
constexpr size_t kMaskBytes = 12;          // red, green and blue masks

enum : uint32_t
{
    kRgb = 0,         // BI_RGB
    kRle8 = 1,        // BI_RLE8
    kRle4 = 2,        // BI_RLE4
    kBitFields = 3,   // BI_BITFIELDS
};

// End of line, then end of bitmap.
constexpr uint8_t kRleEnd[] = {0, 1};

// The bitmap header as read, whichever its form.
struct BmpHeader
{
    uint32_t size = 0;
    // Both dimensions are 64-bit so that an unsigned 16-bit or signed 32-bit value fits, and the
    // lowest 32-bit height can be negated without overflow.
    int64_t width = 0;
    int64_t height = 0;   // negative: top-down rows
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = kRgb;
    uint32_t imageSize = 0;
    uint32_t xPelsPerMeter = 0;
    uint32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};

// Reads the size field first, since it selects the layout of the rest. A core header leaves
// compression, clrUsed and the other later fields at their defaults, so LoadBmp can treat it as
// uncompressed. Zero or negative widths pass here; LoadBmp refuses them.
bool ReadHeader(const uint8_t* p, size_t available, BmpHeader& header)
{
    if (available < 4)
        return false;
    header.size = GetU32(p);
    if (header.size == kCoreHeaderSize) {
        if (available < kCoreHeaderSize)
            return false;
        header.width = GetU16(p + 4);
        header.height = GetU16(p + 6);
        header.planes = GetU16(p + 8);
        header.bitCount = GetU16(p + 10);
        const uint16_t bits = header.bitCount;
        return bits == 1 || bits == 4 || bits == 8 || bits == 24;
    }
    if (header.size != kInfoHeaderSize || available < kInfoHeaderSize)
        return false;
    header.width = static_cast<int32_t>(GetU32(p + 4));
    header.height = static_cast<int32_t>(GetU32(p + 8));
    header.planes = GetU16(p + 12);
    header.bitCount = GetU16(p + 14);
    header.compression = GetU32(p + 16);
    header.imageSize = GetU32(p + 20);
    header.xPelsPerMeter = GetU32(p + 24);
    header.yPelsPerMeter = GetU32(p + 28);
    header.clrUsed = GetU32(p + 32);
    header.clrImportant = GetU32(p + 36);
    const uint16_t bits = header.bitCount;
    switch (header.compression) {
    case kRgb:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kRle8:
        // RLE rows vary in length, so the row-by-row flip for top-down pictures could not work on
        // them.
        return bits == 8 && header.height > 0;
    case kRle4:
        return bits == 4 && header.height > 0;
    case kBitFields:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}
}

BmpPicture LoadBmp(const void* data, size_t length, bool withFileHeader)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (bytes == nullptr)
        return {};
    size_t headerAt = 0;
    uint64_t bitsOffset = 0;   // the file header's, from the start of the data
    const bool fileHeader = withFileHeader && length >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    if (fileHeader) {
        if (length < kFileHeaderSize)
            return {};
        bitsOffset = GetU32(bytes + 10);
        headerAt = kFileHeaderSize;
    }
    BmpHeader header;
    // The subtraction cannot wrap: headerAt is 14 only after length was checked against it.
    if (!ReadHeader(bytes + headerAt, length - headerAt, header))
        return {};
    const bool core = header.size == kCoreHeaderSize;
    const uint32_t bits = header.bitCount;
    const int64_t rows = header.height < 0 ? -header.height : header.height;
    if (header.width <= 0 || rows == 0)
        return {};

    const uint64_t fullTable = bits <= 8 ? (uint64_t{1} << bits) : 0;
    // More entries than the depth can index is damage; a deeper picture may
    // carry an optional table for palette devices.
    if (header.clrUsed > (bits <= 8 ? fullTable : 256))
        return {};
    // A count of 0 means a full table: 16 entries at 4 bits, none at 24.
    const uint64_t entries = header.clrUsed != 0 ? header.clrUsed : fullTable;
    const uint64_t masks = header.compression == kBitFields ? kMaskBytes : 0;
    const uint64_t tableAt = headerAt + uint64_t{header.size} + masks;
    // An 8-bit core picture behind a file header ends its table at 14 + 12 + 256 * 3 = 794.
    const uint64_t tableEnd = tableAt + entries * (core ? 3 : 4);
    if (tableEnd > length)
        return {};

    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so
    // 16 bytes.
    const uint64_t stride = (uint64_t(header.width) * bits + 31) / 32 * 4;
    const bool compressed = header.compression == kRle8 || header.compression == kRle4;
    // Counts output bytes, where core entries also widen to 4. It reaches at most 1076, and
    // kMaxPictureBytes must exceed it or the subtractions below wrap.
    const uint64_t fixedBytes = kInfoHeaderSize + masks + entries * 4 + (compressed ? sizeof kRleEnd : 0);
    uint64_t imageSize = header.imageSize;
    // The stated size is used only for compressed data, whose length the dimensions cannot give.
    if (imageSize == 0 || !compressed) {
        // Divided, not multiplied, so a hostile size cannot wrap.
        if (stride > (kMaxPictureBytes - fixedBytes) / uint64_t(rows))
            return {};
        imageSize = stride * uint64_t(rows);
    }
    if (imageSize > kMaxPictureBytes - fixedBytes)
        return {};

    const uint64_t pixelsAt = fileHeader ? bitsOffset : tableEnd;
    // The offset is compared with length before being subtracted from it. A gap between table and
    // pixels is allowed.
    if (pixelsAt < tableEnd || pixelsAt > length || imageSize > length - pixelsAt)
        return {};

    const size_t total = static_cast<size_t>(fixedBytes + imageSize);
    DibBlock block(static_cast<uint8_t*>(AllocDibMemory(total)));
    if (!block)
        return {};
    uint8_t* out = block.get();
    // The fourth byte of core colour entries relies on this fill.
    std::memset(out, 0, total);
    PutU32(out, kInfoHeaderSize);
    PutU32(out + 4, static_cast<uint32_t>(header.width));
    PutU32(out + 8, static_cast<uint32_t>(rows));
    PutU16(out + 12, header.planes);
    PutU16(out + 14, header.bitCount);
    PutU32(out + 16, header.compression);
    PutU32(out + 20, static_cast<uint32_t>(imageSize));
    PutU32(out + 24, header.xPelsPerMeter);
    PutU32(out + 28, header.yPelsPerMeter);
    PutU32(out + 32, static_cast<uint32_t>(entries));
    // An important count beyond the table becomes 0, which in this header means that all colours
    // matter.
    PutU32(out + 36, header.clrImportant <= entries ? header.clrImportant : 0);
    uint8_t* at = out + kInfoHeaderSize;
    std::memcpy(at, bytes + headerAt + header.size, static_cast<size_t>(masks));
    at += masks;
    const uint8_t* table = bytes + tableAt;
    for (uint64_t i = 0; i < entries; ++i, at += 4) {
        // Core entries are blue, green, red; the fourth byte stays 0.
        std::memcpy(at, table, 3);
        if (!core)
            at[3] = table[3];
        table += core ? 3 : 4;
    }
    const uint8_t* pixels = bytes + pixelsAt;
    if (header.height < 0) {
        // With 3 rows, source row 0 lands at output row 2 and source row 2 at output row 0.
        for (int64_t row = 0; row < rows; ++row)
            std::memcpy(at + (rows - 1 - row) * stride, pixels + row * stride, static_cast<size_t>(stride));
    } else {
        std::memcpy(at, pixels, static_cast<size_t>(imageSize));
    }
    // fixedBytes reserved these two bytes, and the header's image size leaves them out.
    if (compressed)
        std::memcpy(at + imageSize, kRleEnd, sizeof kRleEnd);

    BmpPicture picture;
    picture.dib = std::move(block);
    picture.bytes = total;
    picture.width = static_cast<int>(header.width);
    picture.height = static_cast<int>(rows);
    return picture;
}

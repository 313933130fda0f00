/*
 * Reads a packed bitmap's header byte by byte, computes table and row sizes in 64 bits, and hands
 * out the layout after the last check, so a false return leaves the caller's copy unchanged.
 */
#include "app/controls/PackedDib.h"

namespace
{
uint32_t U32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

constexpr uint32_t kUncompressed = 0;   // BI_RGB
}

bool ReadPackedDib(const void* dib, size_t size, PackedDibLayout& layout)
{
    const auto* bytes = static_cast<const uint8_t*>(dib);
    if (bytes == nullptr || size < PackedDibLayout::kHeaderSize)
        return false;
    PackedDibLayout read;
    read.headerSize = U32(bytes);
    read.width = static_cast<int32_t>(U32(bytes + 4));
    read.height = static_cast<int32_t>(U32(bytes + 8));
    read.planes = U16(bytes + 12);
    read.bitCount = U16(bytes + 14);
    read.compression = U32(bytes + 16);
    read.clrUsed = U32(bytes + 32);
    const uint32_t bits = read.bitCount;
    if (read.headerSize < PackedDibLayout::kHeaderSize || read.headerSize > size || read.planes != 1 ||
        read.compression != kUncompressed)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // Widened before the negation, because -2147483648 has no positive counterpart in 32 bits.
    const int64_t height = read.height < 0 ? -int64_t{read.height} : int64_t{read.height};
    if (read.width <= 0 || read.width > int32_t{PackedDibLayout::kMaxSide} || height == 0 ||
        height > int64_t{PackedDibLayout::kMaxSide})
        return false;
    const uint64_t fullTable = bits <= 8 ? (uint64_t{1} << bits) : 0;
    // More entries than the depth can index is damage; a deeper bitmap may
    // carry an optional table for palette devices.
    if (read.clrUsed > (bits <= 8 ? fullTable : 256))
        return false;
    const uint64_t entries = read.clrUsed != 0 ? read.clrUsed : fullTable;
    // Rows are padded to whole 32-bit units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32
    // gives 8 units, so 32 bytes.
    const uint64_t stride = (uint64_t(read.width) * bits + 31) / 32 * 4;
    const uint64_t bitsAt = uint64_t{read.headerSize} + entries * 4;
    // The first test must come before the subtraction, which would wrap round if the pixels began
    // past the end. Extra bytes after the last row are accepted.
    if (bitsAt > size || stride * uint64_t(height) > size - bitsAt)
        return false;
    read.tableOffset = read.headerSize;
    read.tableEntries = static_cast<size_t>(entries);
    read.bitsOffset = static_cast<size_t>(bitsAt);
    read.stride = static_cast<size_t>(stride);
    read.rows = static_cast<int>(height);
    layout = read;
    return true;
}

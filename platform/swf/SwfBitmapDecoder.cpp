/*
 * Unpacks a compressed bitmap into 32-bit pixels with alpha in the top byte. The header alone
 * fixes the unpacked size, then the colour table and rows are inflated into one buffer, and each
 * pixel is converted through Straight. The caller's bitmap is first written after inflation has
 * succeeded, so a false return leaves it as it was.
 */
#include "SwfBitmapDecoder.h"

#include "SwfBitReader.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace {

bool InflateExactly(const uint8_t* data, size_t size, std::vector<uint8_t>& out)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int result = inflate(&z, Z_FINISH);
    // A full output buffer decides. zlib can report Z_BUF_ERROR when the output fills before it
    // reaches the stream's end, so that result is accepted too; a short output is not.
    bool full = z.avail_out == 0 && (result == Z_STREAM_END || result == Z_OK || result == Z_BUF_ERROR);
    inflateEnd(&z);
    return full;
}

uint32_t Straight(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
{
    // Undoes the premultiplication: alpha 128 with red 64 gives 127. A channel above its alpha,
    // such as 200 with alpha 100, would give 510 and is cut to 255. Alpha 0 is left out to avoid
    // dividing by zero.
    if (a != 0 && a != 255) {
        r = static_cast<uint8_t>(std::min(255, r * 255 / a));
        g = static_cast<uint8_t>(std::min(255, g * 255 / a));
        b = static_cast<uint8_t>(std::min(255, b * 255 / a));
    }
    return uint32_t{a} << 24 | uint32_t{r} << 16 | uint32_t{g} << 8 | b;
}

}  // namespace

bool DecodeSwfLosslessBitmap(const uint8_t* body, size_t size, bool withAlpha, RasterBitmap& bitmap)
{
    CSwfBitReader in(body, size);
    uint8_t format = in.U8();
    int width = in.U16();
    int height = in.U16();
    // The stored byte is one less than the number of entries, so 255 means 256 colours.
    int colors = format == 3 ? in.U8() + 1 : 0;
    if (in.Failed() || (format != 3 && format != 5) || width <= 0 || height <= 0 ||
        width > kMaxSwfBitmapSide || height > kMaxSwfBitmapSide ||
        uint32_t(width) * uint32_t(height) > kMaxSwfBitmapPixels)
        return false;
    const size_t entry = withAlpha ? 4 : 3;
    // Rounds an indexed row up to four bytes: width 5 takes 8.
    const size_t stride = format == 3 ? (size_t(width) + 3) / 4 * 4 : size_t(width) * 4;
    const size_t table = format == 3 ? colors * entry : 0;
    // zlib packs at most about 1032 to 1: a size the data cannot reach
    // is refused before anything is allocated for it.
    const size_t rawSize = table + stride * height;
    // A 1000 by 1000 bitmap of format 5 unpacks to 4,000,000 bytes, so at least 3875 packed bytes
    // must remain.
    if (rawSize / 1032 > in.Remaining())
        return false;
    std::vector<uint8_t> raw(rawSize);
    if (!InflateExactly(in.Here(), in.Remaining(), raw))
        return false;
    bitmap.width = width;
    bitmap.height = height;
    // The zero fill supplies the transparent pixels that the loop skips.
    bitmap.pixels.assign(size_t(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = raw.data() + table + stride * y;
        uint32_t* out = bitmap.pixels.data() + size_t(width) * y;
        for (int x = 0; x < width; ++x) {
            if (format == 3) {
                int index = row[x];
                if (index >= colors)
                    continue;  // past the table: transparent
                const uint8_t* c = raw.data() + index * entry;
                out[x] = withAlpha ? Straight(c[3], c[0], c[1], c[2]) : Straight(255, c[0], c[1], c[2]);
            } else {
                const uint8_t* p = row + x * 4;
                out[x] = Straight(withAlpha ? p[0] : 255, p[1], p[2], p[3]);
            }
        }
    }
    return true;
}

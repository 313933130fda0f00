// The BMP reader over any bytes, with and without the file header.
//
// Properties: an accepted picture is a packed DIB whose parts add up to its
// block: the 40-byte header, the masks of a bit-field picture, biClrUsed
// 4-byte entries (at most 256), biSizeImage bytes of rows (exactly the rows
// of the sides when uncompressed) and the end code of an RLE picture; the
// sides are positive, the block within the one picture cap; and the
// reader's own output reads back as itself.
#include "FuzzCheck.h"

#include "views/BmpLoader.h"
#include "views/PictureLimits.h"
#include "zipformat/ByteOrder.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (bool withFileHeader : {true, false}) {
        const BmpPicture picture = LoadBmp(data, size, withFileHeader);
        if (!picture.dib) {
            FUZZ_CHECK(picture.bytes == 0);
            continue;
        }
        const uint8_t* dib = picture.dib.get();
        FUZZ_CHECK(picture.bytes >= 40 && picture.bytes <= kMaxPictureBytes);
        FUZZ_CHECK(GetU32(dib) == 40);
        FUZZ_CHECK(picture.width > 0 && GetU32(dib + 4) == uint32_t(picture.width));
        FUZZ_CHECK(picture.height > 0 && GetU32(dib + 8) == uint32_t(picture.height));
        const uint32_t bits = GetU16(dib + 14);
        const uint32_t compression = GetU32(dib + 16);
        const uint64_t imageSize = GetU32(dib + 20);
        const uint64_t entries = GetU32(dib + 32);
        FUZZ_CHECK(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
        FUZZ_CHECK(compression <= 3);
        FUZZ_CHECK(entries <= 256 && (bits > 8 || entries <= (1u << bits)));
        const uint64_t masks = compression == 3 ? 12 : 0;
        const uint64_t endCode = compression == 1 || compression == 2 ? 2 : 0;
        FUZZ_CHECK(picture.bytes == 40 + masks + 4 * entries + imageSize + endCode);
        if (compression == 0 || compression == 3)
            FUZZ_CHECK(imageSize == (uint64_t(picture.width) * bits + 31) / 32 * 4 * uint64_t(picture.height));
        volatile uint8_t last = dib[picture.bytes - 1];
        (void)last;

        const BmpPicture again = LoadBmp(dib, picture.bytes, true);
        FUZZ_CHECK(again.dib && again.bytes == picture.bytes);
        FUZZ_CHECK(std::memcmp(again.dib.get(), dib, picture.bytes) == 0);
    }
    return 0;
}

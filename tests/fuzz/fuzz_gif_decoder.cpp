// The GIF decoder over any bytes.
//
// Properties: a picture it returns is a packed DIB as it says: the 40-byte
// header of an 8-bit, one-plane, uncompressed picture of 1 to 65535 pixels
// each way with 256 colour entries, its image size the padded rows, the
// whole block within the picture cap (the sanitizer checks that every byte
// of it was allocated); and the same decoder decodes the same bytes again
// to the same block.
#include "FuzzCheck.h"

#include "views/DibMemory.h"
#include "views/GifDecoder.h"
#include "views/PictureLimits.h"

#include "zipformat/ByteOrder.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CGifDecoder decoder;
    auto* dib = static_cast<uint8_t*>(decoder.Decode(data, size));
    if (dib == nullptr)
        return 0;
    const uint32_t width = GetU32(dib + 4);
    const uint32_t height = GetU32(dib + 8);
    FUZZ_CHECK(GetU32(dib) == 40);
    FUZZ_CHECK(width >= 1 && width <= 0xFFFF && height >= 1 && height <= 0xFFFF);
    FUZZ_CHECK(GetU32(dib + 12) == (1u | 8u << 16));
    FUZZ_CHECK(GetU32(dib + 16) == 0 && GetU32(dib + 32) == 256);
    const uint64_t stride = (uint64_t{width} + 3) / 4 * 4;
    FUZZ_CHECK(GetU32(dib + 20) == stride * height);
    const uint64_t bytes = 40 + 256 * 4 + stride * height;
    FUZZ_CHECK(bytes <= kMaxPictureBytes);
    volatile uint8_t last = dib[bytes - 1];
    (void)last;
    auto* again = static_cast<uint8_t*>(decoder.Decode(data, size));
    FUZZ_CHECK(again != nullptr && std::memcmp(dib, again, bytes) == 0);
    FreeDibMemory(again);
    FreeDibMemory(dib);
    return 0;
}

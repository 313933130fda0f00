// The JPEG reader over any bytes, through the host's libjpeg-turbo (the
// program links the same library's mingw build).
//
// Properties: a picture it returns is a packed DIB as it says: the 40-byte
// header of a one-plane, uncompressed picture of at least one pixel each way,
// 8 bits with 256 colour entries or 24 bits with none, the whole block within
// the picture cap (the sanitizer checks that every byte of it was allocated);
// and the same reader reads the same bytes again to the same block.
#include "FuzzCheck.h"

#include "views/DibMemory.h"
#include "views/JpegReader.h"
#include "views/PictureLimits.h"

#include "zipformat/ByteOrder.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CJpegReader reader;
    auto* dib = static_cast<uint8_t*>(reader.Decode(data, size));
    if (dib == nullptr)
        return 0;
    const uint32_t width = GetU32(dib + 4);
    const uint32_t height = GetU32(dib + 8);
    const uint16_t bits = GetU16(dib + 14);
    FUZZ_CHECK(GetU32(dib) == 40);
    FUZZ_CHECK(width >= 1 && height >= 1);
    FUZZ_CHECK(GetU16(dib + 12) == 1 && (bits == 8 || bits == 24));
    FUZZ_CHECK(GetU32(dib + 16) == 0 && GetU32(dib + 32) == (bits == 8 ? 256u : 0u));
    const uint64_t bytes = JpegDibBytes(width, height, bits);
    FUZZ_CHECK(bytes != 0 && bytes <= kMaxPictureBytes);
    volatile uint8_t last = dib[bytes - 1];
    (void)last;
    auto* again = static_cast<uint8_t*>(reader.Decode(data, size));
    FUZZ_CHECK(again != nullptr && std::memcmp(dib, again, bytes) == 0);
    FreeDibMemory(again);
    FreeDibMemory(dib);
    return 0;
}

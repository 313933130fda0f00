// The GIF decoder over the generated table: every good file gives its
// pixels (top row first in the table, bottom row first in the DIB) and its
// colours, the rest of the 256 entries black; every hostile one nullptr.
#include "views/DibBlock.h"
#include "views/GifDecoder.h"

#include "zipformat/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct GifCase {
    const char* name;
    const unsigned char* bytes;
    size_t size;
    int width;
    int height;
    const unsigned char* pixels;   // nullptr: the decoder must refuse the file
    int colours;
    const unsigned char* rgb;
};

#include "GifCases.inc"

DibBlock Decode(CGifDecoder& decoder, const GifCase& c)
{
    return DibBlock(static_cast<uint8_t*>(decoder.Decode(c.bytes, c.size)));
}

const GifCase& Find(const char* name)
{
    for (const GifCase& c : kGifCases)
        if (std::strcmp(c.name, name) == 0)
            return c;
    ADD_FAILURE() << "no case " << name;
    return kGifCases[0];
}

void ExpectPicture(const GifCase& c, const uint8_t* dib)
{
    const size_t stride = (size_t(c.width) + 3) / 4 * 4;
    EXPECT_EQ(GetU32(dib), 40u);
    EXPECT_EQ(GetU32(dib + 4), uint32_t(c.width));
    EXPECT_EQ(GetU32(dib + 8), uint32_t(c.height));
    EXPECT_EQ(GetU32(dib + 12), 1u | 8u << 16);   // one plane, 8 bits
    EXPECT_EQ(GetU32(dib + 16), 0u);              // BI_RGB
    EXPECT_EQ(GetU32(dib + 20), stride * c.height);
    EXPECT_EQ(GetU32(dib + 24), 72u);
    EXPECT_EQ(GetU32(dib + 32), 256u);
    const uint8_t* table = dib + 40;
    for (int i = 0; i < 256; ++i) {
        const uint8_t want[4] = {i < c.colours ? c.rgb[3 * i + 2] : uint8_t(0),
                                 i < c.colours ? c.rgb[3 * i + 1] : uint8_t(0),
                                 i < c.colours ? c.rgb[3 * i] : uint8_t(0), 0};
        ASSERT_EQ(std::memcmp(table + 4 * i, want, 4), 0) << "colour " << i;
    }
    const uint8_t* bits = table + 256 * 4;
    for (int y = 0; y < c.height; ++y) {
        const uint8_t* row = bits + size_t(c.height - 1 - y) * stride;
        const std::string got(row, row + c.width);
        const std::string want(c.pixels + size_t(y) * c.width, c.pixels + size_t(y + 1) * c.width);
        ASSERT_EQ(got, want) << "row " << y;
        for (size_t x = c.width; x < stride; ++x)
            ASSERT_EQ(row[x], 0) << "padding of row " << y;
    }
}

// One decoder for the whole table: nothing of one file stays for the next.
TEST(GifDecoder, EveryCase)
{
    CGifDecoder decoder;
    for (const GifCase& c : kGifCases) {
        SCOPED_TRACE(c.name);
        DibBlock dib = Decode(decoder, c);
        if (c.pixels == nullptr) {
            EXPECT_EQ(dib, nullptr);
            continue;
        }
        ASSERT_NE(dib, nullptr);
        ExpectPicture(c, dib.get());
    }
}

// What the extensions and the screen say is kept, though the picture does
// not change with it.
TEST(GifDecoder, KeepsWhatTheFileSays)
{
    struct Row {
        const char* name;
        int version, screenWidth, screenHeight;
        GifAnimation animation;
    };
    const Row rows[] = {
        {"87a screen larger than the image", 87, 7, 5, {}},
        {"89a global table", 89, 7, 5, {}},
        {"89a screen smaller than the image", 89, 70, 8, {}},
        {"transparent index in its colour", 89, 7, 5, {true, 2, 0, 0, 0}},
        {"animated: the first frame", 89, 7, 5, {false, 0, 2, 100, -1}},
        {"extensions before the image", 89, 7, 5, {false, 0, 0, 0, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CGifDecoder decoder;
        DibBlock dib = Decode(decoder, Find(row.name));
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(decoder.GetVersion(), row.version);
        EXPECT_EQ(decoder.GetScreenWidth(), row.screenWidth);
        EXPECT_EQ(decoder.GetScreenHeight(), row.screenHeight);
        const GifAnimation& a = decoder.GetAnimation();
        EXPECT_EQ(a.transparent, row.animation.transparent);
        EXPECT_EQ(a.transparentIndex, row.animation.transparentIndex);
        EXPECT_EQ(a.disposal, row.animation.disposal);
        EXPECT_EQ(a.delay, row.animation.delay);
        EXPECT_EQ(a.loopCount, row.animation.loopCount);
    }
}

TEST(GifDecoder, NoData)
{
    CGifDecoder decoder;
    EXPECT_EQ(decoder.Decode(nullptr, 10), nullptr);
}

} // namespace

// The BMP reader: every accepted form drawn back through GDI as the pattern
// it was written from, every cut and every damaged field refused.
#include "BmpFixture.h"
#include "Canvas.h"

#include "views/BmpLoader.h"
#include "views/PicturePalette.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <functional>

namespace
{
// The bytes are copied into a real BITMAPINFOHEADER rather than read through a cast pointer, so
// the alignment of the buffer does not matter. The picture must hold a DIB: a refused one has a
// null pointer here.
BITMAPINFOHEADER HeaderOf(const BmpPicture& picture)
{
    BITMAPINFOHEADER header;
    std::memcpy(&header, picture.dib.get(), sizeof header);
    return header;
}

BmpPicture Load(const BmpFile& file, bool withFileHeader = true)
{
    return LoadBmp(file.bytes.data(), file.bytes.size(), withFileHeader);
}

// The values of BI_RLE8, BI_RLE4 and BI_BITFIELDS, as they stand in biCompression.
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;

// One accepted form: what MakeBmp writes and what the loaded DIB must say about its table. The
// name goes into messages and, with its punctuation replaced, into the test's name.
struct FormatCase
{
    const char* name;
    BmpShape shape;
    // Zero for a picture without a table. Where clrUsed is 0 in a shape of 8 bits or fewer, this
    // is the full table of the depth, such as 256.
    size_t tableEntries;   // in the DIB
};

// Fields a row leaves out keep BmpShape's defaults: 5 x 3 pixels, info header, uncompressed,
// bottom-up, with file header. Many widths leave padding at the end of a row, so a wrong stride
// shows up as shifted pixels: 13 pixels of 1 bit need 2 bytes and take 4, and 5 pixels of 24 bits
// need 15 and take 16.
const FormatCase kFormats[] = {
    {"1 bit", {.bits = 1, .width = 13, .height = 4}, 2},
    {"4 bits", {.bits = 4, .width = 7}, 16},
    {"8 bits", {.bits = 8}, 256},
    {"8 bits, 8 colours used", {.bits = 8, .clrUsed = 8}, 8},
    {"16 bits, 5-5-5", {.bits = 16, .width = 3}, 0},
    {"24 bits", {.bits = 24}, 0},
    {"32 bits", {.bits = 32}, 0},
    {"core header, 1 bit", {.bits = 1, .header = BmpHeaderKind::Core, .width = 9}, 2},
    {"core header, 4 bits", {.bits = 4, .header = BmpHeaderKind::Core}, 16},
    {"core header, 8 bits", {.bits = 8, .header = BmpHeaderKind::Core}, 256},
    {"core header, 24 bits", {.bits = 24, .header = BmpHeaderKind::Core, .width = 6}, 0},
    {"16-bit bit fields, 5-6-5", {.bits = 16, .compression = kBitFields, .masks = {0xF800, 0x07E0, 0x001F}}, 0},
    {"32-bit bit fields, red and blue swapped",
     {.bits = 32, .compression = kBitFields, .masks = {0x0000FF, 0x00FF00, 0xFF0000}}, 0},
    {"top-down, 1 bit", {.bits = 1, .topDown = true, .width = 11, .height = 5}, 2},
    {"top-down, 8 bits", {.bits = 8, .topDown = true}, 256},
    {"top-down, 24 bits", {.bits = 24, .topDown = true, .height = 4}, 0},
    {"top-down, 32-bit bit fields",
     {.bits = 32, .compression = kBitFields, .topDown = true, .masks = {0x0000FF, 0x00FF00, 0xFF0000}}, 0},
    {"RLE8", {.bits = 8, .compression = kRle8, .width = 6}, 256},
    {"RLE4", {.bits = 4, .compression = kRle4, .width = 7}, 16},
    {"packed DIB without file header", {.bits = 8, .fileHeader = false}, 256},
};

// Empty, since the parameter is all the tests share: it lets the drawing test and the cutting test
// run over the same table of forms.
class BmpFormats : public ::testing::TestWithParam<FormatCase>
{
};

// Checks the header first, then the pixels as GDI draws them, then a second pass through the
// reader. The assertions on the DIB and on drawing stop the test, because what follows would read
// a null pointer or a canvas without the picture.
TEST_P(BmpFormats, LoadsUprightWithItsTableAndMasks)
{
    const FormatCase& row = GetParam();
    const BmpFile file = MakeBmp(row.shape);
    const BmpPicture picture = Load(file);
    ASSERT_TRUE(picture.dib) << row.name;
    EXPECT_EQ(picture.width, row.shape.width);
    EXPECT_EQ(picture.height, row.shape.height);
    const BITMAPINFOHEADER header = HeaderOf(picture);
    EXPECT_EQ(header.biSize, 40u);
    // The shape's height is positive for top-down rows too, so this holds for them only if the
    // reader has turned their rows over.
    EXPECT_EQ(header.biHeight, row.shape.height) << "always bottom-up";
    EXPECT_EQ(header.biBitCount, row.shape.bits);
    EXPECT_EQ(header.biCompression, row.shape.compression);
    // The count is written out even when the file left it at 0: a plain 8-bit file gives 256 here.
    EXPECT_EQ(header.biClrUsed, row.tableEntries);
    EXPECT_EQ(PackedDibTable(picture.dib.get()).entries, row.tableEntries);
    if (row.shape.compression == kBitFields) {
        // The three 4-byte masks follow the 40-byte header directly, in the order red, green,
        // blue.
        EXPECT_EQ(std::memcmp(picture.dib.get() + 40, row.shape.masks, 12), 0) << "the masks are kept";
    }

    // The fill is none of the pattern's pure colours, so a pixel that was never drawn cannot pass
    // for a right one.
    Canvas canvas(row.shape.width, row.shape.height, RGB(1, 2, 3));
    ASSERT_TRUE(DrawPackedDib(canvas, picture.dib.get()));
    for (int y = 0; y < row.shape.height; ++y)
        for (int x = 0; x < row.shape.width; ++x)
            ASSERT_EQ(canvas.At(x, y), PatternColour(row.shape, x, y)) << "pixel " << x << ", " << y;

    // The reader's own output reads back as itself.
    const BmpPicture again = LoadBmp(picture.dib.get(), picture.bytes, true);
    // The DIB has no "BM" in front, so it is read from its first byte although the flag allows a
    // file header. Equal size and bytes show that a second pass adds, drops and turns nothing.
    ASSERT_TRUE(again.dib);
    ASSERT_EQ(again.bytes, picture.bytes);
    EXPECT_EQ(std::memcmp(again.dib.get(), picture.dib.get(), picture.bytes), 0);
}

// Runs through the lengths from 0 to one byte short of the whole, so the last cut takes a single
// byte off the pixels. This holds only while MakeBmp leaves no spare bytes at the end of the file.
TEST_P(BmpFormats, EveryCutIsRefused)
{
    const FormatCase& row = GetParam();
    const BmpFile file = MakeBmp(row.shape);
    for (size_t length = 0; length < file.bytes.size(); ++length) {
        // Names the part the cut falls in, for the failure message. The comparisons rely on the
        // offsets rising in file order.
        const char* part = length < file.headerAt   ? "file header"
                           : length < file.masksAt  ? "bitmap header"
                           : length < file.tableAt  ? "masks"
                           : length < file.pixelsAt ? "colour table"
                                                    : "pixels";
        EXPECT_FALSE(LoadBmp(file.bytes.data(), length, true).dib) << "cut at " << length << ", in the " << part;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, BmpFormats, ::testing::ValuesIn(kFormats),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "RLE8" stays and "8 bits" becomes "8_bits". Names in the table must
                             // still differ after this. The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// Fields of a base 8-bit file with file header, changed one at a time.
struct Patch
{
    const char* name;
    // Takes the whole file and not just its bytes, so that a patch can work out its value from the
    // offsets of the parts.
    std::function<void(BmpFile&)> apply;
};

// Writes the low byte first, as BMP files store numbers, over bytes that are already there; both
// must lie inside the file.
void Set16(BmpFile& file, size_t at, uint16_t value)
{
    file.bytes[at] = static_cast<char>(value);
    file.bytes[at + 1] = static_cast<char>(value >> 8);
}

void Set32(BmpFile& file, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file.bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Offsets in the info header.
constexpr size_t kSize = 0, kWidth = 4, kHeight = 8, kBits = 14, kCompression = 16, kImageSize = 20,
                 kClrUsed = 32;

// The base is 5 x 3 pixels at 8 bits: three rows of 8 bytes, 24 bytes of pixels. Negative numbers
// go in as their two's complement. Offset 10, used without a name, is the file header's field for
// where the pixels start.
const Patch kRefused[] = {
    {"header size 108 (version 4)", [](BmpFile& f) { Set32(f, f.headerAt + kSize, 108); }},
    {"header size 64", [](BmpFile& f) { Set32(f, f.headerAt + kSize, 64); }},
    {"header size 0", [](BmpFile& f) { Set32(f, f.headerAt + kSize, 0); }},
    {"width 0", [](BmpFile& f) { Set32(f, f.headerAt + kWidth, 0); }},
    {"height 0", [](BmpFile& f) { Set32(f, f.headerAt + kHeight, 0); }},
    {"negative width", [](BmpFile& f) { Set32(f, f.headerAt + kWidth, uint32_t(-5)); }},
    {"2 bits per pixel", [](BmpFile& f) { Set16(f, f.headerAt + kBits, 2); }},
    {"0 bits per pixel", [](BmpFile& f) { Set16(f, f.headerAt + kBits, 0); }},
    {"JPEG compression", [](BmpFile& f) { Set32(f, f.headerAt + kCompression, 4); }},
    {"RLE4 at 8 bits", [](BmpFile& f) { Set32(f, f.headerAt + kCompression, 2); }},
    {"bit fields at 8 bits", [](BmpFile& f) { Set32(f, f.headerAt + kCompression, kBitFields); }},
    {"top-down RLE8",
     [](BmpFile& f) {
         // The image size of 8 lies within the 24 pixel bytes, so the size is in order and the
         // negative height is what is left to object to.
         Set32(f, f.headerAt + kCompression, kRle8);
         Set32(f, f.headerAt + kImageSize, 8);
         Set32(f, f.headerAt + kHeight, uint32_t(-3));
     }},
    {"RLE8 image size past the data",
     [](BmpFile& f) {
         Set32(f, f.headerAt + kCompression, kRle8);
         // One more than the bytes from the pixels to the end of the file: 24 + 1 = 25.
         Set32(f, f.headerAt + kImageSize, uint32_t(f.bytes.size() - f.pixelsAt + 1));
     }},
    {"257 colours at 8 bits", [](BmpFile& f) { Set32(f, f.headerAt + kClrUsed, 257); }},
    {"bits offset inside the colour table", [](BmpFile& f) { Set32(f, 10, uint32_t(f.tableAt + 4)); }},
    {"bits offset past the data", [](BmpFile& f) { Set32(f, 10, uint32_t(f.bytes.size() + 1)); }},
    {"bits offset 4 GiB - 1", [](BmpFile& f) { Set32(f, 10, UINT32_MAX); }},
    {"sides whose size would wrap 64 bits",
     [](BmpFile& f) {
         // A row takes 2^33 - 4 bytes and there are 2^31 rows, a product far beyond a signed
         // 64-bit number. The height has a trap of its own: INT32_MIN has no positive counterpart
         // in 32 bits.
         Set16(f, f.headerAt + kBits, 32);
         Set32(f, f.headerAt + kWidth, INT32_MAX);
         Set32(f, f.headerAt + kHeight, uint32_t(INT32_MIN));
     }},
    {"a picture above the cap",
     [](BmpFile& f) {
         // 20000 pixels of 3 bytes make rows of 60000 bytes, 1,200,000,000 bytes in all. That
         // still fits in 32 bits, so no overflow is involved.
         Set16(f, f.headerAt + kBits, 24);
         Set32(f, f.headerAt + kWidth, 20000);
         Set32(f, f.headerAt + kHeight, 20000);
     }},
};

TEST(BmpLoader, DamagedFieldsAreRefused)
{
    const BmpFile base = MakeBmp(BmpShape{.bits = 8});
    // The unpatched file must load, or the refusals below would prove nothing about the patches.
    ASSERT_TRUE(Load(base).dib);
    for (const Patch& patch : kRefused) {
        // A fresh copy for each patch, so that the damage does not add up.
        BmpFile file = base;
        patch.apply(file);
        EXPECT_FALSE(Load(file).dib) << patch.name;
    }
}

// At 24 bits the pixels hold their colours themselves and a table is an extra. The limit is tested
// from both sides, 256 kept and 257 refused.
TEST(BmpLoader, DeepPictureKeepsAnOptionalTableOfUpTo256)
{
    BmpFile file = MakeBmp(BmpShape{.bits = 24, .clrUsed = 256});
    EXPECT_EQ(HeaderOf(Load(file)).biClrUsed, 256u);
    Set32(file, file.headerAt + kClrUsed, 257);
    EXPECT_FALSE(Load(file).dib);
}

TEST(BmpLoader, FileHeaderIsReadOnlyWhenAskedFor)
{
    const BmpFile file = MakeBmp(BmpShape{.bits = 24});
    // "BM" read as a header size is no header.
    EXPECT_FALSE(Load(file, false).dib);
    // A null pointer is refused even when the length claims 100 bytes.
    EXPECT_FALSE(LoadBmp(nullptr, 100, true).dib);
    // Without "BM" the header is at the start whatever the flag says.
    const BmpFile packed = MakeBmp(BmpShape{.bits = 24, .fileHeader = false});
    EXPECT_TRUE(Load(packed, false).dib);
    EXPECT_TRUE(Load(packed, true).dib);
}

TEST(BmpLoader, PixelsComeFromTheBitsOffset)
{
    // A gap between the table and the pixels, as some writers leave.
    const BmpShape shape{.bits = 24, .width = 4, .height = 2};
    BmpFile file = MakeBmp(shape);
    // The file's pixelsAt is not updated and now points at the gap, hence the + 4 in the next
    // line. A reader that took the pixels straight after the header would draw the gap's bytes as
    // colours.
    file.bytes.insert(file.pixelsAt, "gap!", 4);
    Set32(file, 10, uint32_t(file.pixelsAt + 4));
    const BmpPicture picture = Load(file);
    ASSERT_TRUE(picture.dib);
    Canvas canvas(4, 2, RGB(1, 2, 3));
    ASSERT_TRUE(DrawPackedDib(canvas, picture.dib.get()));
    // With rows stored bottom-up, the bottom row comes first in the file and the top row last, so
    // the two corners cover both stored rows.
    EXPECT_EQ(canvas.At(3, 1), PatternColour(shape, 3, 1));
    EXPECT_EQ(canvas.At(0, 0), PatternColour(shape, 0, 0));
}
}

namespace
{
// The first stream is a run of two pixels and then a lone escape byte, the second two end-of-line
// codes, the third a delta without its distances, the fourth five literal pixels without the
// padding byte. Their lengths are given because the strings contain zero bytes.
TEST(BmpLoader, CompressedRowsEndWithAnEndCode)
{
    // RLE8 streams cut in an escape, without end of bitmap, or all literal.
    const std::string streams[] = {std::string("\x02\x01\x00", 3), std::string("\x00\x00\x00\x00", 4),
                                   std::string("\x00\x02", 2), std::string("\x00\x05\x01\x02\x03\x04\x05", 7)};
    for (const std::string& stream : streams) {
        BmpFile file = MakeBmp(BmpShape{.bits = 8, .compression = kRle8});
        // Drops the pixels MakeBmp wrote, so the stream is the last thing in the file. The image
        // size set below has to follow it.
        file.bytes.resize(file.pixelsAt);
        file.bytes += stream;
        Set32(file, file.headerAt + kImageSize, uint32_t(stream.size()));
        const BmpPicture picture = Load(file);
        ASSERT_TRUE(picture.dib);
        EXPECT_EQ(HeaderOf(picture).biSizeImage, stream.size());
        // 0, 1 is RLE's end-of-bitmap code. None of the streams ends in it, so the reader has
        // added it, and biSizeImage above still counts the stream alone.
        EXPECT_EQ(picture.dib.get()[picture.bytes - 2], 0);
        EXPECT_EQ(picture.dib.get()[picture.bytes - 1], 1);
        Canvas canvas(5, 3, RGB(1, 2, 3));
        DrawPackedDib(canvas, picture.dib.get());   // draws what it can, and returns
    }
}
}

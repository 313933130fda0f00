// CJpegReader against djpeg -colors 216 -bmp of the same libjpeg-turbo build,
// over fixtures that build's cjpeg makes from generated pictures; the
// rejections (signature, cuts), hostile mutations with a fixed seed, and
// the memory of failed decodes.
#include "jpeg/JpegFixtures.h"
#include "views/DibMemory.h"
#include "views/JpegReader.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <memory>
#include <random>
#include <set>

namespace {

// Reads little-endian bytes at any alignment. The top byte is cast before the shift because at[3]
// << 24 would be done in a signed int.
uint32_t U32(const uint8_t* at)
{
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
}

uint16_t U16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

// The reader's block has to go back through FreeDibMemory. As a deleter this also happens when an
// ASSERT leaves the test early.
struct DibFree
{
    void operator()(void* block) const { FreeDibMemory(block); }
};
using Dib = std::unique_ptr<uint8_t, DibFree>;

// The reader is gone when this returns, so the block must outlive it. A refused picture gives an
// empty Dib, which compares equal to nullptr and frees nothing.
Dib Decode(const std::string& jpeg)
{
    CJpegReader reader;
    return Dib(static_cast<uint8_t*>(reader.Decode(jpeg.data(), jpeg.size())));
}

enum class Rewrite { None, Exif, DotsPerCentimetre };

struct PictureCase
{
    const char* name;
    uint32_t width;
    uint32_t height;
    bool grey;
    const char* options;
    Rewrite rewrite;
};

// Other tests pick entries by index (2, 3, 7, 9, 11 and 13), so a new case belongs at the end. The
// widths 1023, 17 and 1 are not multiples of four, which gives each picture padded rows.
const PictureCase kPictures[] = {
    {"baseline 4:2:0", 1023, 767, false, "-sample 2x2", Rewrite::None},
    {"baseline 4:4:4", 1023, 767, false, "-sample 1x1", Rewrite::None},
    {"progressive", 1023, 767, false, "-progressive", Rewrite::None},
    {"restart every row of blocks", 1023, 767, false, "-restart 1", Rewrite::None},
    {"grayscale", 1023, 767, true, "", Rewrite::None},
    {"72 dots per centimetre", 1023, 767, false, "", Rewrite::DotsPerCentimetre},
    {"Exif first marker", 1023, 767, false, "", Rewrite::Exif},
    {"odd size 4:2:0", 17, 9, false, "-sample 2x2", Rewrite::None},
    {"odd size progressive 4:4:4", 17, 9, false, "-progressive -sample 1x1", Rewrite::None},
    {"odd size restart every block", 17, 9, false, "-restart 1B", Rewrite::None},
    {"odd size grayscale progressive", 17, 9, true, "-progressive", Rewrite::None},
    {"one pixel", 1, 1, false, "", Rewrite::None},
    {"one grey pixel", 1, 1, true, "", Rewrite::None},
    {"one pixel Exif", 1, 1, false, "-progressive", Rewrite::Exif},
};

std::string MakeFixture(const TestFolder& folder, const PictureCase& picture)
{
    std::string jpeg = CompressWithCjpeg(
        folder, GeneratedNetpbm(picture.width, picture.height, picture.grey), picture.options);
    // Only the marker byte changes from E0 to E1. The segment keeps its length and contents, so
    // all that follows stays in place.
    if (picture.rewrite == Rewrite::Exif)
        jpeg[3] = static_cast<char>(0xE1);   // the JFIF segment becomes an APP1
    // Unit 2 is dots per centimetre in JFIF. Both densities become 72, which the DIB header must
    // show as 72 * 100 = 7200 per metre.
    if (picture.rewrite == Rewrite::DotsPerCentimetre)
        SetJfifDensity(jpeg, 2, 72, 72);
    return jpeg;
}

TEST(JpegReader, DecodesAsDjpegDoes)
{
    TestFolder folder;
    for (const PictureCase& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const std::string jpeg = MakeFixture(folder, picture);
        const Dib dib = Decode(jpeg);
        ASSERT_NE(dib, nullptr);
        const std::string bmpText = DecodeWithDjpeg(folder, jpeg);
        // 54 bytes are the 14-byte BMP file header and the 40-byte info header, so the fixed
        // offsets read below are within the data.
        ASSERT_GT(bmpText.size(), 54u);
        const auto* bmp = reinterpret_cast<const uint8_t*>(bmpText.data());
        // A DIB in memory has no file header, so each field lies 14 bytes earlier than in the BMP:
        // the width is at 4 here and at 18 there.
        const uint8_t* ours = dib.get();

        // Our header.
        EXPECT_EQ(U32(ours), 40u);
        EXPECT_EQ(U32(ours + 4), picture.width);
        EXPECT_EQ(U32(ours + 8), picture.height);
        EXPECT_EQ(U16(ours + 12), 1);
        EXPECT_EQ(U16(ours + 14), 8);
        EXPECT_EQ(U32(ours + 16), 0u);
        EXPECT_EQ(U32(ours + 20), 0u);
        const uint32_t perMetre = picture.rewrite == Rewrite::DotsPerCentimetre ? 7200 : 0;
        EXPECT_EQ(U32(ours + 24), perMetre);
        EXPECT_EQ(U32(ours + 28), perMetre);
        EXPECT_EQ(U32(ours + 32), 256u);
        EXPECT_EQ(U32(ours + 36), 0u);

        // djpeg's: same size and depth, a 40-byte header.
        ASSERT_EQ(U32(bmp + 14), 40u);
        ASSERT_EQ(U32(bmp + 18), picture.width);
        ASSERT_EQ(U32(bmp + 22), picture.height);
        ASSERT_EQ(U16(bmp + 28), 8);
        // A colour count of 0 in a BMP header stands for the full table, 256 entries at 8 bits.
        const uint32_t entries = U32(bmp + 46) != 0 ? U32(bmp + 46) : 256;
        ASSERT_LE(entries, 256u);

        // The colour tables: djpeg's entries, then zeros.
        for (uint32_t i = 0; i < 256; ++i) {
            // Our table has 256 entries whatever djpeg wrote, so the ones past its count are
            // expected to be zero.
            const uint32_t expected = i < entries ? U32(bmp + 54 + 4 * i) : 0;
            ASSERT_EQ(U32(ours + 40 + 4 * i), expected) << "entry " << i;
        }

        // The pixel rows, padding included.
        const size_t rowBytes = (picture.width + 3) / 4 * 4;
        const size_t pixelBytes = rowBytes * picture.height;
        // The start of the pixels is read from the BMP, because it moves with the length of
        // djpeg's colour table. Ours is fixed at 40 + 256 * 4.
        const uint32_t bits = U32(bmp + 10);
        ASSERT_GE(bmpText.size(), bits + pixelBytes);
        const uint8_t* pixels = ours + 40 + 1024;
        // One comparison covers the indices, the order of the rows and the padding bytes.
        EXPECT_EQ(std::memcmp(pixels, bmp + bits, pixelBytes), 0);

        // Only the real pixels of a row are collected, since padding would add an index 0 the
        // picture may not use. The set is sorted, so its last element is the highest index and
        // must be at most 215.
        std::set<uint8_t> used;
        for (uint32_t y = 0; y < picture.height; ++y)
            used.insert(pixels + y * rowBytes, pixels + y * rowBytes + picture.width);
        EXPECT_LE(used.size(), 216u);
        EXPECT_LT(*used.rbegin(), 216);
    }
}

// FF D8 FF DB: the JFIF segment taken out, a file the library itself reads.
std::string WithoutFirstSegment(const std::string& jpeg)
{
    // The first segment's marker is at 2 and its length at 4, and the length counts itself. With a
    // length of 16 the next marker is therefore at 20.
    const size_t length = static_cast<uint8_t>(jpeg[4]) << 8 | static_cast<uint8_t>(jpeg[5]);
    return jpeg.substr(0, 2) + jpeg.substr(4 + length);
}

TEST(JpegReader, RefusesWhatIsNotJfifOrExif)
{
    TestFolder folder;
    const std::string jpeg = MakeFixture(folder, kPictures[7]);
    const std::string tablesFirst = WithoutFirstSegment(jpeg);
    // Makes sure that a quantisation table really follows, as the name of the first case says.
    ASSERT_EQ(static_cast<uint8_t>(tablesFirst[3]), 0xDB);
    // djpeg can read this file, so a refusal shows the reader's own rule about the first segment
    // and not damaged data.
    ASSERT_FALSE(DecodeWithDjpeg(folder, tablesFirst).empty());

    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"quantisation table first", tablesFirst},
        {"empty", ""},
        {"signature alone", jpeg.substr(0, 4)},
        {"ten bytes", jpeg.substr(0, 10)},
        {"eleven bytes", jpeg.substr(0, 11)},
        {"start of image then end of image", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\xFF\xD9", 15)},
        {"bitmap", std::string("BM") + jpeg.substr(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(c.data), nullptr);
    }
    CJpegReader reader;
    // The length says 100 bytes, so the null pointer itself has to be the reason for the refusal.
    EXPECT_EQ(reader.Decode(nullptr, 100), nullptr);
}

TEST(JpegReader, CutPicturesAreRefusedNotShownInPart)
{
    TestFolder folder;
    for (const PictureCase& picture : {kPictures[2], kPictures[3], kPictures[9]}) {
        SCOPED_TRACE(picture.name);
        const std::string jpeg = MakeFixture(folder, picture);
        // The whole file must decode, or the refusals below would prove nothing about the cuts.
        ASSERT_NE(Decode(jpeg), nullptr);
        for (size_t k = 1; k <= 20; ++k) {
            // The cuts are spread evenly from 1/21 to 20/21 of the file, so 2100 bytes would be
            // cut at 100, 200 and so on to 2000.
            const size_t cut = jpeg.size() * k / 21;
            EXPECT_EQ(Decode(jpeg.substr(0, cut)), nullptr) << "cut at " << cut;
        }
        // With one byte gone only half of the end marker is left. The picture data is still
        // complete, and the file must be refused all the same.
        EXPECT_EQ(Decode(jpeg.substr(0, jpeg.size() - 1)), nullptr) << "end marker cut";
    }
}

// One-pixel pictures whose frame header is rewritten to a large size: the
// DIB alone above the cap, or a DIB under it whose progressive coefficients
// and quantiser buffers (three times the DIB) are above it.
TEST(JpegReader, RefusesFramesAboveThePictureCap)
{
    TestFolder folder;
    // At one byte a pixel, 60000 x 60000 needs 3.6 billion bytes. 15000 x 15000 needs 225 million,
    // less than the 256 million DibSizesAreCappedIn64Bits accepts, so there the refusal must come
    // from the additional buffers.
    const struct {
        const char* name;
        const PictureCase& picture;
        const char* frameMarker;
        uint16_t side;
    } cases[] = {
        {"baseline 60000 x 60000", kPictures[11], "\xFF\xC0", 60000},
        {"progressive 15000 x 15000", kPictures[13], "\xFF\xC2", 15000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string jpeg = MakeFixture(folder, c.picture);
        const size_t sof = jpeg.find(c.frameMarker);
        ASSERT_NE(sof, std::string::npos);
        // From the frame marker on come two bytes of marker, two of length and one of precision,
        // then the height at 5 and the width at 7, high byte first. 60000 is stored as EA 60.
        for (size_t at : {sof + 5, sof + 7}) {
            jpeg[at] = static_cast<char>(c.side >> 8);
            jpeg[at + 1] = static_cast<char>(c.side & 0xFF);
        }
        // The search above could have hit the same two bytes elsewhere. Walking the segments
        // proves that the size was changed in the real frame header.
        const FrameSize frame = FirstFrameSize(jpeg);
        ASSERT_TRUE(frame.found);
        ASSERT_EQ(frame.width, c.side);
        EXPECT_EQ(Decode(jpeg), nullptr);
    }
}

// Bit flips and cuts: every mutant gives no picture or one of its frame
// header's size, and the run does not crash.
TEST(JpegReader, HostileMutantsGiveNothingOrAPictureOfTheirFrameSize)
{
    TestFolder folder;
    const std::string seeds[] = {
        MakeFixture(folder, {"restart", 64, 48, false, "-restart 1B", Rewrite::None}),
        MakeFixture(folder, {"progressive", 64, 48, false, "-progressive", Rewrite::None}),
        MakeFixture(folder, {"grey", 40, 24, true, "-sample 1x1", Rewrite::None}),
    };
    // A fixed seed gives the same mutants in each run, so the round number in a failure message is
    // enough to make that mutant again.
    std::mt19937 random(20261219);
    int pictures = 0;
    for (int round = 0; round < 600; ++round) {
        // Each round starts from an unharmed copy, so damage does not add up. The three kinds of
        // JPEG take turns and get 200 rounds each.
        std::string mutant = seeds[round % 3];
        const int flips = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < flips; ++i)
            mutant[random() % mutant.size()] ^= static_cast<char>(1 << (random() % 8));
        // About one mutant in four is cut as well. The new length runs from 0 to one less than the
        // old, so an empty input can occur.
        if (random() % 4 == 0)
            mutant.resize(random() % mutant.size());
        const Dib dib = Decode(mutant);
        if (dib == nullptr)
            continue;
        ++pictures;
        SCOPED_TRACE(round);
        // The size is taken from the mutant and not from its seed, because a flip may have changed
        // the size fields themselves.
        const FrameSize frame = FirstFrameSize(mutant);
        ASSERT_TRUE(frame.found);
        EXPECT_EQ(U32(dib.get() + 4), frame.width);
        EXPECT_EQ(U32(dib.get() + 8), frame.height);
        EXPECT_EQ(U16(dib.get() + 14), 8);
    }
    // Flips in the entropy data mostly leave a picture: the loop saw both.
    EXPECT_GT(pictures, 0);
    // If each mutant decoded, the refusing paths would not have been run at all.
    EXPECT_LT(pictures, 600);
}

// The committed private memory of the process, summed over its address
// space (Wine's process counters do not follow the heap closely).
size_t PrivateBytes()
{
    // The walk starts at address 0 and goes from the end of one region to the next. It stops when
    // VirtualQuery fails, past the last address the process can use.
    size_t total = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        // Leaves out loaded images, mapped files and memory that is only reserved.
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
    }
    return total;
}

// A failure after the DIB and the library's full-picture buffers exist
// (some 4 MB a decode) frees them all: 60 failures leave no trace.
TEST(JpegReader, FailedDecodesKeepNoMemory)
{
    TestFolder folder;
    const std::string jpeg = MakeFixture(folder, kPictures[2]);
    // The cut comes late in the file, so that a decode gets as far as allocating its buffers
    // before it fails.
    const std::string cut = jpeg.substr(0, jpeg.size() * 9 / 10);
    // One failed decode runs before the measurement, so that memory allocated once at first use is
    // not counted as a leak.
    EXPECT_EQ(Decode(cut), nullptr);
    const size_t before = PrivateBytes();
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(Decode(cut), nullptr);
    // Keeping some 4 MB a decode would add about 240 MB, far above the 32 MB allowed for ordinary
    // movement of the heap.
    EXPECT_LT(PrivateBytes(), before + (32u << 20));
}

TEST(JpegReader, DibSizesAreCappedIn64Bits)
{
    // A result of 0 means refused. 17 x 9 at 8 bits is 40 + 1024 + 20 * 9 = 1244 bytes. At 24 bits
    // a row is 51 bytes padded to 52 and there is no colour table, which gives 508.
    const struct {
        uint32_t width, height;
        int bits;
        uint64_t bytes;
    } cases[] = {
        {1, 1, 8, 40 + 1024 + 4},
        {17, 9, 8, 40 + 1024 + 20 * 9},
        {17, 9, 24, 40 + 52 * 9},
        {16000, 16000, 8, 40 + 1024 + 256000000ull},
        {16384, 16384, 8, 0},                 // just above the cap
        {65535, 65535, 24, 0},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 24, 0},    // would wrap in 32 or 64 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(JpegDibBytes(c.width, c.height, c.bits), c.bytes) << c.width << "x" << c.height;
}

TEST(JpegReader, RowWritersPadWithZeros)
{
    const uint8_t rgb[] = {1, 2, 3, 4, 5, 6};
    uint8_t row[8];
    // The row is filled with AA first, so zeros at its end can only come from the writer.
    std::memset(row, 0xAA, sizeof row);
    // Two pixels are 6 bytes and the row has 8. Red and blue change places, as a 24-bit DIB stores
    // blue first.
    WriteJpegRow24(rgb, 2, row, sizeof row);
    const uint8_t bgr[] = {3, 2, 1, 6, 5, 4, 0, 0};
    EXPECT_EQ(std::memcmp(row, bgr, sizeof row), 0);

    std::memset(row, 0xAA, sizeof row);
    // Indices are copied as they are: five pixels, then three bytes of padding.
    WriteJpegRow8(rgb, 5, row, sizeof row);
    const uint8_t indices[] = {1, 2, 3, 4, 5, 0, 0, 0};
    EXPECT_EQ(std::memcmp(row, indices, sizeof row), 0);
}

}  // namespace

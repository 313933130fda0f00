// The bars' bitmap loaders: the packed DIB's layout read and checked for
// 1, 4, 8 and 24-bit bitmaps with short colour tables, the four fixed
// colours mapped among the first 16 entries (all but black to white in the
// white form), and damaged or cut-short bitmaps refused without a crash.
#include "ToolbarsResources.h"

#include "app/controls/OldToolBar.h"
#include "app/controls/PackedDib.h"
#include "app/controls/SysColorBitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

namespace
{
// Distinct colours, so that a mapped entry shows which one it became.
const SysColorSet kScheme = {RGB(1, 2, 3), RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90), RGB(100, 110, 120)};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// The test tables fill this by position (bits, width, height, clrUsed, table, pixel), so the order
// of the fields matters.
struct DibShape
{
    int bits = 4;
    int width = 8;
    int height = 1;
    // Written as it stands, whatever the table holds, so a caller must keep the two in step: 0
    // goes with 16 entries at 4 bits.
    uint32_t clrUsed = 0;
    std::vector<COLORREF> table;
    // The colour index (up to 8 bits) or the colour (24 bits) of pixel x.
    std::function<uint32_t(int x)> pixel = [](int) { return 0u; };
};

// A packed DIB written field by field: header, table, rows.
std::vector<uint8_t> MakeDib(const DibShape& shape)
{
    std::vector<uint8_t> dib;
    // Eleven fields, nine of 4 bytes and two of 2, make the 40 bytes that this first one
    // announces.
    Put32(dib, 40);
    Put32(dib, static_cast<uint32_t>(shape.width));
    Put32(dib, static_cast<uint32_t>(shape.height));
    Put16(dib, 1);
    Put16(dib, static_cast<uint16_t>(shape.bits));
    Put32(dib, 0);   // BI_RGB
    Put32(dib, 0);
    Put32(dib, 0);
    Put32(dib, 0);
    Put32(dib, shape.clrUsed);
    Put32(dib, 0);
    // A table entry is stored blue, green, red, spare, whereas a COLORREF keeps red in its lowest
    // byte; hence the reversed order.
    for (COLORREF c : shape.table) {
        dib.push_back(GetBValue(c));
        dib.push_back(GetGValue(c));
        dib.push_back(GetRValue(c));
        dib.push_back(0);
    }
    // Rows are padded to whole 4-byte units: three pixels of 24 bits need 72 bits, (72 + 31) / 32
    // gives 3 units, so 12 bytes.
    const size_t stride = (static_cast<size_t>(shape.width) * shape.bits + 31) / 32 * 4;
    for (int y = 0; y < shape.height; ++y) {
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < shape.width; ++x) {
            const uint32_t v = shape.pixel(x);
            if (shape.bits == 24) {
                row[x * 3] = GetBValue(v);
                row[x * 3 + 1] = GetGValue(v);
                row[x * 3 + 2] = GetRValue(v);
            } else {
                // Pixels fill a byte from its high bits down. At 4 bits, pixel 0 shifts by 4 and
                // pixel 1 by 0, both into byte 0, which is why the value is ORed in. An index
                // wider than the depth would spill over its left neighbour.
                const int bit = x * shape.bits;
                row[bit / 8] |= static_cast<uint8_t>(v << (8 - shape.bits - bit % 8));
            }
        }
        dib.insert(dib.end(), row.begin(), row.end());
    }
    return dib;
}

// The colours of a bitmap's first row.
std::vector<COLORREF> FirstRow(HBITMAP bitmap, int width)
{
    std::vector<COLORREF> row;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int x = 0; x < width; ++x)
        row.push_back(GetPixel(dc, x, 0) & 0xFFFFFF);
    // The bitmap has to leave the DC before the caller can delete it, since GDI does not delete a
    // bitmap that is selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    return row;
}

std::vector<COLORREF> Drawn(const DibShape& shape, bool white)
{
    const std::vector<uint8_t> dib = MakeDib(shape);
    HBITMAP bitmap = MakeToolColorBitmap(dib.data(), dib.size(), white, kScheme);
    // EXPECT, because ASSERT returns without a value and cannot stand in a function that returns
    // one. On null the empty row then fails the caller's comparison too.
    EXPECT_NE(bitmap, nullptr);
    if (bitmap == nullptr)
        return {};
    std::vector<COLORREF> row = FirstRow(bitmap, shape.width);
    DeleteObject(bitmap);
    return row;
}

TEST(PackedDib, TheTableIsSizedFromItsCountOrTheDepth)
{
    struct Case
    {
        int bits;
        uint32_t clrUsed;
        size_t tableEntries;
    };
    // A zero count means the full table for the depth, 2, 16 or 256 entries, and none at 24 or 32
    // bits. A count that is given is used, even at 24 bits, where two entries move the pixels to
    // offset 48.
    const Case cases[] = {{1, 0, 2}, {1, 1, 1}, {4, 0, 16}, {4, 3, 3}, {8, 0, 256}, {8, 5, 5}, {24, 0, 0}, {24, 2, 2},
                          {32, 0, 0}};
    for (const Case& c : cases) {
        DibShape shape;
        shape.bits = c.bits;
        shape.clrUsed = c.clrUsed;
        shape.table.assign(c.tableEntries, kBlack);
        const std::vector<uint8_t> dib = MakeDib(shape);
        PackedDibLayout layout;
        ASSERT_TRUE(ReadPackedDib(dib.data(), dib.size(), layout)) << c.bits << " bits, " << c.clrUsed;
        EXPECT_EQ(layout.tableEntries, c.tableEntries) << c.bits;
        EXPECT_EQ(layout.bitsOffset, 40 + 4 * c.tableEntries) << c.bits;
        EXPECT_EQ(layout.rows, 1);
        // One byte less and the last row no longer fits.
        EXPECT_FALSE(ReadPackedDib(dib.data(), dib.size() - 1, layout)) << c.bits;
    }
}

// Each case overwrites one field of a good 108-byte DIB (40 header, 64 table, 4 row), so that
// field alone causes the refusal.
TEST(PackedDib, DamagedHeadersAreRefused)
{
    struct Case
    {
        const char* what;
        size_t offset;   // the header field to overwrite
        uint32_t value;
        int width;       // bytes of the field
    };
    // Some values aim at the arithmetic: 0x80000000 is the one height whose sign cannot be flipped
    // in 32 bits, and 0xFFFFFFFF entries of 4 bytes wrap to -4 in 32 bits, which would put the
    // pixels at offset 36, inside the data.
    const Case cases[] = {
        {"core header", 0, 12, 4},          {"header past the end", 0, 4000, 4}, {"no width", 4, 0, 4},
        {"negative width", 4, 0xFFFFFFF0, 4}, {"too wide", 4, 0x8000, 4},         {"no height", 8, 0, 4},
        {"lowest height", 8, 0x80000000, 4}, {"two planes", 12, 2, 2},            {"3 bits", 14, 3, 2},
        {"run-length", 16, 2, 4},            {"table too large", 32, 17, 4},      {"huge table", 32, 0xFFFFFFFF, 4},
    };
    DibShape shape;
    shape.table.assign(16, kBlack);
    const std::vector<uint8_t> good = MakeDib(shape);
    PackedDibLayout layout;
    ASSERT_TRUE(ReadPackedDib(good.data(), good.size(), layout));
    for (const Case& c : cases) {
        std::vector<uint8_t> dib = good;
        for (int i = 0; i < c.width; ++i)
            dib[c.offset + i] = static_cast<uint8_t>(c.value >> (8 * i));
        EXPECT_FALSE(ReadPackedDib(dib.data(), dib.size(), layout)) << c.what;
        EXPECT_EQ(MakeToolColorBitmap(dib.data(), dib.size(), false, kScheme), nullptr) << c.what;
    }
    EXPECT_FALSE(ReadPackedDib(nullptr, 100, layout));
    EXPECT_FALSE(ReadPackedDib(good.data(), 39, layout));
}

TEST(PackedDib, TopDownRowsCount)
{
    DibShape shape;
    shape.height = 3;
    shape.table.assign(16, kBlack);
    std::vector<uint8_t> dib = MakeDib(shape);
    // The sign is patched in afterwards because MakeDib, given a height of -3, would write no rows
    // at all. The layout must count 3 rows yet keep the sign that tells the direction.
    const uint32_t up = static_cast<uint32_t>(-3);
    for (int i = 0; i < 4; ++i)
        dib[8 + i] = static_cast<uint8_t>(up >> (8 * i));
    PackedDibLayout layout;
    ASSERT_TRUE(ReadPackedDib(dib.data(), dib.size(), layout));
    EXPECT_EQ(layout.rows, 3);
    EXPECT_EQ(layout.height, -3);
}

TEST(ToolColorBitmap, TheFixedColoursBecomeTheSchemesAtEveryDepth)
{
    const COLORREF text = kScheme.buttonText, shadow = kScheme.shadow, face = kScheme.face,
                   light = kScheme.highlight;
    struct Case
    {
        const char* what;
        DibShape shape;
        bool white;
        std::vector<COLORREF> expected;
    };
    // In the 4-bit case the fourth pixel wraps round to entry 0, so grey shows as the shadow
    // twice. The white form gives pure white, not the scheme's highlight, and black still becomes
    // the text colour.
    const std::vector<Case> cases = {
        {"1 bit", {1, 2, 1, 0, {kBlack, kWhite}, [](int x) { return uint32_t(x); }}, false, {text, light}},
        {"4 bits, 3 entries",
         {4, 4, 1, 3, {kGrey, kSilver, kTeal}, [](int x) { return uint32_t(x % 3); }},
         false,
         {shadow, face, kTeal, shadow}},
        {"8 bits, 5 entries",
         {8, 5, 1, 5, {kRed, kBlack, kGrey, kSilver, kWhite}, [](int x) { return uint32_t(x); }},
         false,
         {kRed, text, shadow, face, light}},
        {"white form",
         {8, 5, 1, 5, {kRed, kBlack, kGrey, kSilver, kWhite}, [](int x) { return uint32_t(x); }},
         true,
         {kRed, text, kWhite, kWhite, kWhite}},
        {"24 bits: no table to map", {24, 3, 1, 0, {}, [](int x) { return x == 0 ? kGrey : kRed; }}, false,
         {kGrey, kRed, kRed}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Drawn(c.shape, c.white), c.expected) << c.what;
}

TEST(ToolColorBitmap, OnlyTheFirst16EntriesAreMapped)
{
    // Entry 15 is the last one mapped. Entry 17 holds the same grey and keeps it, so it is the
    // position that decides, not the colour.
    DibShape shape;
    shape.bits = 8;
    shape.width = 2;
    shape.clrUsed = 18;
    shape.table.assign(18, kRed);
    shape.table[15] = kGrey;
    shape.table[17] = kGrey;
    shape.pixel = [](int x) { return x == 0 ? 15u : 17u; };
    EXPECT_EQ(Drawn(shape, false), (std::vector<COLORREF>{kScheme.shadow, kGrey}));
}

TEST(ToolColorBitmap, ResourcesLoadAndACutShortOneIsRefused)
{
    HINSTANCE module = GetModuleHandleA(nullptr);
    // The unary plus turns each lambda into a plain function pointer; lambdas have types of their
    // own and could not share one list otherwise.
    for (auto load : {+[](HINSTANCE m, const char* r) { return LoadSysColorBitmap(m, r, FALSE); },
                      +[](HINSTANCE m, const char* r) { return LoadSysColorBitmap(m, r, TRUE); },
                      +[](HINSTANCE m, const char* r) { return LoadStripBitmap(m, r); }}) {
        HBITMAP strip = load(module, MAKEINTRESOURCEA(IDB_TEST_STRIP));
        ASSERT_NE(strip, nullptr);
        BITMAP info{};
        GetObjectA(strip, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 64);
        EXPECT_EQ(info.bmHeight, 15);
        DeleteObject(strip);
        EXPECT_EQ(load(module, MAKEINTRESOURCEA(IDB_TEST_TRUNCATED)), nullptr);
        EXPECT_EQ(load(module, MAKEINTRESOURCEA(64999)), nullptr);
    }
}
}

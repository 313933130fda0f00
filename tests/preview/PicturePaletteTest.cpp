// The picture view's palettes: a table's own colours, the fixed 8 x 8 x 4
// for true colour, none for the rest.
#include "BmpFixture.h"

#include "views/BmpLoader.h"
#include "views/PicturePalette.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace
{
// Where the colours must come from: the picture's table, the fixed palette, or nowhere. With None
// the palette handle must be null too.
enum class Expect
{
    Table,
    Fixed,
    None,
};

struct PaletteCase
{
    const char* name;
    BmpShape shape;
    Expect expect;
    // The exact size of the palette. 0 means that no palette is made.
    size_t entries;
};

// At 24 bits a table of the picture's own goes before the fixed palette, which is used only
// without one: clrUsed of 5 gives 5 entries, not 256.
const PaletteCase kPalettes[] = {
    {"1 bit: two entries", {.bits = 1}, Expect::Table, 2},
    {"4 bits, 3 colours used", {.bits = 4, .clrUsed = 3}, Expect::Table, 3},
    {"8 bits", {.bits = 8}, Expect::Table, 256},
    {"core header, 4 bits: entries widened", {.bits = 4, .header = BmpHeaderKind::Core}, Expect::Table, 16},
    {"24 bits: the fixed palette", {.bits = 24}, Expect::Fixed, 256},
    {"24 bits with a table of its own", {.bits = 24, .clrUsed = 5}, Expect::Table, 5},
    {"32 bits: none", {.bits = 32}, Expect::None, 0},
    {"16-bit bit fields: none", {.bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}}, Expect::None, 0},
};

TEST(PicturePalette, FromTheDecodedPicture)
{
    for (const PaletteCase& row : kPalettes) {
        // Both files live to the end of this statement, so the pointer holds while LoadBmp runs.
        // The picture is used after they are gone and so must not point into them.
        const BmpPicture picture = LoadBmp(MakeBmp(row.shape).bytes.data(), MakeBmp(row.shape).bytes.size(), true);
        ASSERT_TRUE(picture.dib) << row.name;
        const std::vector<PaletteColour> colours = PicturePaletteColours(picture.dib.get());
        ASSERT_EQ(colours.size(), row.entries) << row.name;
        if (row.expect == Expect::Table) {
            // The table as it was written, in 3-byte or 4-byte entries; the core header row shows
            // that both come out as the same colours.
            const std::vector<Rgb> table = PatternTable(row.shape);
            for (size_t i = 0; i < colours.size(); ++i)
                EXPECT_EQ((Rgb{colours[i].red, colours[i].green, colours[i].blue}), table[i]) << row.name << " " << i;
        }
        if (row.expect == Expect::Fixed) {
            EXPECT_EQ(colours, FixedPicturePalette()) << row.name;
        }

        HPALETTE palette = CreatePicturePalette(picture.dib.get());
        // The handle is null exactly when there are no colours.
        EXPECT_EQ(palette != nullptr, row.entries != 0) << row.name;
        if (palette != nullptr) {
            // Asked for no entries and given no buffer, GetPaletteEntries returns the size of the
            // palette.
            EXPECT_EQ(::GetPaletteEntries(palette, 0, 0, nullptr), row.entries) << row.name;
            PALETTEENTRY first{};
            ::GetPaletteEntries(palette, 0, 1, &first);
            EXPECT_EQ(first.peRed, colours[0].red);
            EXPECT_EQ(first.peFlags, 0);
            ::DeleteObject(palette);
        }
    }
}

TEST(PicturePalette, FixedPaletteRunsRedThenGreenThenBlue)
{
    const std::vector<PaletteColour> fixed = FixedPicturePalette();
    ASSERT_EQ(fixed.size(), 256u);
    // An entry's number is red + 8 * green + 64 * blue, with red and green in steps of 32 and blue
    // in steps of 64. Number 255 is 7 + 8 * 7 + 64 * 3, which gives 224, 224, 192.
    const std::tuple<size_t, PaletteColour> samples[] = {
        {0, {0, 0, 0}},       {1, {32, 0, 0}},      {7, {224, 0, 0}},       {8, {0, 32, 0}},
        {63, {224, 224, 0}},  {64, {0, 0, 64}},     {255, {224, 224, 192}},
    };
    for (const auto& [index, colour] : samples)
        EXPECT_EQ(fixed[index], colour) << index;
    // No colour may occur twice, or entries of the palette would be wasted; the set drops
    // duplicates, so it must still count 256.
    std::set<std::tuple<int, int, int>> distinct;
    for (const PaletteColour& c : fixed)
        distinct.insert({c.red, c.green, c.blue});
    EXPECT_EQ(distinct.size(), 256u);
}
}

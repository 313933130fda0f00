// CDib over the program's own bitmap resources, and the transparent
// painter of the MDI background.
#include "Canvas.h"

#include "views/Dib.h"
#include "views/LocationRes.h"
#include "views/PicturePalette.h"

#include "app/base/TransparentBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <tuple>

namespace
{
// The colour of a 4-bit picture's pixel, rows counted from the bottom as
// the DIB stores them.
Rgb PixelOf(const BITMAPINFO* dib, int x, int rowFromBottom)
{
    // Works out the pixel from the packed bytes without GDI, so that the painted result is
    // compared with something independent of CDib's drawing.
    const auto* bytes = reinterpret_cast<const uint8_t*>(dib);
    const DibTable table = PackedDibTable(dib);
    // Rows are padded to 4 bytes: 128 pixels of 4 bits are 512 bits, which gives 64 bytes.
    const size_t stride = (size_t(dib->bmiHeader.biWidth) * 4 + 31) / 32 * 4;
    const uint8_t pair = bytes[table.bitsOffset + rowFromBottom * stride + x / 2];
    // Two pixels share a byte, the left one in the high half: pixel 5 is the low half of byte 2.
    const int index = x % 2 == 0 ? pair >> 4 : pair & 15;
    const uint8_t* entry = bytes + table.offset + 4 * index;
    // Table entries are stored blue, green, red, so they are read backwards.
    return Rgb{entry[2], entry[1], entry[0]};
}

TEST(Dib, LoadsTheProgramsBitmap)
{
    CDib dib;
    BITMAPINFO* info = dib.LoadBitmapResource(IDB_LOCATION_FOLDER);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info, dib.GetDib());
    EXPECT_EQ(info->bmiHeader.biWidth, 128);
    EXPECT_EQ(info->bmiHeader.biHeight, 128);
    EXPECT_EQ(info->bmiHeader.biBitCount, 4);

    // A failed load also drops the picture loaded before, as the null GetDib() below shows. The
    // same call is then tried with a name instead of a number.
    EXPECT_EQ(dib.LoadBitmapResource(1), nullptr) << "no such bitmap";
    EXPECT_EQ(dib.GetDib(), nullptr);
    EXPECT_EQ(dib.LoadBitmapResource("NO SUCH BITMAP"), nullptr);
}

// A source rectangle for Paint, and the place in the picture where the drawn part must then begin.
struct PaintCase
{
    const char* name;
    RECT source;
    BOOL useSourceOrigin;
    int originX, originRow;   // the DIB pixel drawn at the bottom left
};

// The source's top counts rows up from the bottom of the picture. In the third case canvas row 39,
// the lowest, shows row 50 + 39 - 39 = 50 and canvas row 0 shows row 89.
TEST(Dib, PaintsTheSourceRectangle)
{
    CDib dib;
    ASSERT_NE(dib.LoadBitmapResource(IDB_LOCATION_FOLDER), nullptr);
    const PaintCase cases[] = {
        {"lower-left corner", {0, 0, 40, 40}, FALSE, 0, 0},
        {"origin ignored without the flag", {30, 50, 70, 90}, FALSE, 0, 0},
        {"from the source origin", {30, 50, 70, 90}, TRUE, 30, 50},
    };
    for (const PaintCase& row : cases) {
        Canvas canvas(40, 40, RGB(1, 2, 3));
        // FromHandle only wraps the handle for the moment; the DC stays the canvas's to delete.
        CDC* dc = CDC::FromHandle(canvas.Dc());
        ASSERT_TRUE(dib.Paint(dc, RECT{0, 0, 40, 40}, row.source, row.useSourceOrigin)) << row.name;
        std::set<std::tuple<int, int, int>> seen;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const Rgb expected = PixelOf(dib.GetDib(), row.originX + x, row.originRow + 39 - y);
                ASSERT_EQ(canvas.At(x, y), expected) << row.name << ": " << x << ", " << y;
                seen.insert({expected.red, expected.green, expected.blue});
            }
        // On an area of one colour a wrong origin would pass unnoticed, so at least two colours
        // must have been compared.
        EXPECT_GE(seen.size(), 2u) << row.name << ": the comparison needs a picture, not a plain area";
    }

    // Stretched: each source pixel twice as wide and high.
    Canvas canvas(40, 40, RGB(1, 2, 3));
    // Canvas pixel (35, 35) comes from source column 17 and row 19 - 17 = 2 from the bottom. The
    // steps of 5 and 7 below reach both halves of the doubled pixels.
    ASSERT_TRUE(dib.Paint(CDC::FromHandle(canvas.Dc()), RECT{0, 0, 40, 40}, RECT{0, 0, 20, 20}, FALSE));
    for (int y = 0; y < 40; y += 7)
        for (int x = 0; x < 40; x += 5)
            EXPECT_EQ(canvas.At(x, y), PixelOf(dib.GetDib(), x / 2, 19 - y / 2)) << x << ", " << y;
}

TEST(Dib, PaletteWithTheKeyColourReplaced)
{
    CDib dib;
    EXPECT_FALSE(dib.SetPaletteColour(TRUE, 0, 0)) << "no picture, no palette";
    ASSERT_NE(dib.LoadBitmapResource(IDB_LOCATION_FOLDER), nullptr);
    const std::vector<PaletteColour> table = ColourTablePalette(dib.GetDib());
    ASSERT_EQ(table.size(), 16u);
    // The key is taken from the picture's own table, so it is sure to match. Copied as it lies in
    // memory, it reads 0x00RRGGBB, which is not the order of a COLORREF such as the replacement
    // colour.
    const RGBQUAD keyEntry = dib.GetDib()->bmiColors[3];
    DWORD key;
    std::memcpy(&key, &keyEntry, sizeof key);

    // Runs without replacing first and then with it on the same object, so the second call also
    // has to do away with the palette of the first.
    for (BOOL replace : {FALSE, TRUE}) {
        ASSERT_TRUE(dib.SetPaletteColour(replace, key, RGB(1, 2, 3)));
        ASSERT_NE(dib.GetPalette(), nullptr);
        PALETTEENTRY entries[16];
        ASSERT_EQ(::GetPaletteEntries(static_cast<HPALETTE>(dib.GetPalette()->m_hObject), 0, 16, entries), 16u);
        for (size_t i = 0; i < 16; ++i) {
            // Compares colours and not positions: another entry with the same colour as number 3
            // is replaced as well.
            const bool replaced = replace && std::memcmp(&dib.GetDib()->bmiColors[i], &keyEntry, 4) == 0;
            const PaletteColour expected = replaced ? PaletteColour{1, 2, 3} : table[i];
            EXPECT_EQ((PaletteColour{entries[i].peRed, entries[i].peGreen, entries[i].peBlue}), expected)
                << (replace ? "replaced, " : "as is, ") << i;
        }
    }
    EXPECT_EQ(ColourTablePalette(dib.GetDib()), table) << "the DIB's own table stays";

    // Painting through the palette leaves it unselected, so it can go.
    Canvas canvas(8, 8, RGB(0, 0, 0));
    ASSERT_TRUE(dib.Paint(CDC::FromHandle(canvas.Dc()), RECT{0, 0, 8, 8}, RECT{0, 0, 8, 8}, FALSE));
    // A palette that is still selected into a DC cannot be deleted, which Free() below depends on.
    EXPECT_NE(::GetCurrentObject(canvas.Dc(), OBJ_PAL), dib.GetPalette()->m_hObject);
    dib.Free();
    EXPECT_EQ(dib.GetDib(), nullptr);
    EXPECT_EQ(dib.GetPalette(), nullptr);
    // After Free() painting fails and reports it, as there is no picture left.
    EXPECT_FALSE(dib.Paint(CDC::FromHandle(canvas.Dc()), RECT{0, 0, 8, 8}, RECT{0, 0, 8, 8}, FALSE));
}

TEST(TransparentBitmap, LeavesTheKeyColourOut)
{
    // A 4 x 2 picture: blue (the key) on the left half, red and green right.
    BITMAPINFO info{};
    // The height of -2 makes the rows top-down, so the pixels below read in the order they appear.
    info.bmiHeader = {static_cast<DWORD>(sizeof(BITMAPINFOHEADER)), 4, -2, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP picture = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(picture, nullptr);
    // These are 0x00RRGGBB, so 0x0000FF is blue and matches RGB(0, 0, 255) in the call, although
    // that COLORREF is 0xFF0000 as a number.
    const uint32_t pixels[8] = {0x0000FF, 0x0000FF, 0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF, 0x00FF00, 0xFF0000};
    std::memcpy(bits, pixels, sizeof pixels);

    Canvas canvas(8, 4, RGB(200, 200, 200));
    DrawTransparentBitmap(canvas.Dc(), picture, 2, 1, 4, 2, RGB(0, 0, 255));
    const Rgb grey{200, 200, 200}, red{255, 0, 0}, green{0, 255, 0};
    const Rgb expected[2][4] = {{grey, grey, red, green}, {grey, grey, green, red}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.At(2 + x, 1 + y), expected[y][x]) << x << ", " << y;
    // The picture covers columns 2 to 5 and rows 1 to 2; these two pixels lie just outside it,
    // left and right.
    EXPECT_EQ(canvas.At(1, 1), grey);
    EXPECT_EQ(canvas.At(6, 2), grey);
    // The caller's picture has its key colour blackened on the way.
    ::GdiFlush();
    // The mask drops the top byte, which carries no colour in a 32-bit BI_RGB picture. The flush
    // comes before it because the memory is read without GDI's knowledge.
    EXPECT_EQ(static_cast<const uint32_t*>(bits)[0] & 0xFFFFFF, 0u);
    ::DeleteObject(picture);
}
}

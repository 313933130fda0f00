// Bitmaps in the system colours: the colour-table mapping over fixed
// colours, and bitmaps drawn from packed DIBs built here, of which only
// uncompressed 16-colour ones are taken.
#include "RegistryFixture.h"

#include "app/controls/SysColorBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// RGBQUAD holds blue first, so the arguments are turned round: Entry(10, 20, 30) is stored as 30,
// 20, 10, 0.
constexpr RGBQUAD Entry(BYTE red, BYTE green, BYTE blue)
{
    return RGBQUAD{blue, green, red, 0};
}

constexpr RGBQUAD kTeal = Entry(0, 128, 128);
constexpr RGBQUAD kBlack = Entry(0, 0, 0);
constexpr RGBQUAD kGrey = Entry(128, 128, 128);
constexpr RGBQUAD kSilver = Entry(192, 192, 192);
constexpr RGBQUAD kWhite = Entry(255, 255, 255);
constexpr RGBQUAD kOther = Entry(10, 20, 30);

// Five different colours, none of them among the fixed ones, so a result shows which member it was
// taken from.
const SysColorSet kScheme = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12), RGB(13, 14, 15)};

// The reserved byte is left out, as a COLORREF has no counterpart to compare it with.
bool Same(const RGBQUAD& entry, COLORREF colour)
{
    return entry.rgbRed == GetRValue(colour) && entry.rgbGreen == GetGValue(colour) && entry.rgbBlue == GetBValue(colour);
}

TEST(SysColorTable, FiveFixedColoursOrTealAloneAreReplaced)
{
    const RGBQUAD fixed[] = {kTeal, kBlack, kGrey, kSilver, kWhite, kOther};
    // With five colours, teal, black, grey, silver and white become window, button text, shadow,
    // face and highlight; with one colour only teal changes. The sixth entry matches no fixed
    // colour and must pass through in both cases.
    const struct
    {
        bool oneColour;
        COLORREF expected[6];
    } cases[] = {
        {false, {kScheme.window, kScheme.buttonText, kScheme.shadow, kScheme.face, kScheme.highlight, RGB(10, 20, 30)}},
        {true, {kScheme.window, RGB(0, 0, 0), RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255), RGB(10, 20, 30)}},
    };
    for (const auto& c : cases) {
        RGBQUAD table[6];
        // The mapping writes into the table it is given, so each case starts from a new copy.
        std::memcpy(table, fixed, sizeof table);
        MapSysColorTable(table, 6, c.oneColour, kScheme);
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(Same(table[i], c.expected[i])) << "one colour " << c.oneColour << ", entry " << i;
    }
}

// Teal becomes black in the first scheme, and black is itself a fixed colour. Mapping the result
// again would give the button-text colour, or the shadow colour in the grey scheme, so each entry
// may be replaced once at most.
TEST(SysColorTable, AReplacedEntryIsNotReplacedAgain)
{
    // Schemes whose window colour is itself one of the fixed colours.
    const SysColorSet blackWindow = {RGB(0, 0, 0), RGB(50, 50, 50), RGB(60, 60, 60), RGB(70, 70, 70), RGB(80, 80, 80)};
    const SysColorSet greyWindow = {RGB(128, 128, 128), RGB(50, 50, 50), RGB(60, 60, 60), RGB(70, 70, 70), RGB(80, 80, 80)};
    for (const SysColorSet* scheme : {&blackWindow, &greyWindow}) {
        RGBQUAD table[] = {kTeal, kTeal};
        MapSysColorTable(table, 2, false, *scheme);
        EXPECT_TRUE(Same(table[0], scheme->window));
        EXPECT_TRUE(Same(table[1], scheme->window));
    }
}

// A packed DIB of one row, pixel i of colour index i.
std::vector<uint8_t> Dib(WORD bits, const std::vector<RGBQUAD>& table, int width, DWORD colorsUsed = 0)
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = bits;
    header.biCompression = BI_RGB;
    // Zero means a full table for the depth, 16 entries at 4 bits; a shorter table has to state
    // its count here.
    header.biClrUsed = colorsUsed;
    // DIB rows are padded to four bytes. Six pixels of 4 bits are 24 bits, and (24 + 31) / 32 * 4
    // gives 4 bytes; at 24 bits a pixel the same width takes 20.
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    std::vector<uint8_t> dib(sizeof header + table.size() * sizeof(RGBQUAD) + stride, 0);
    std::memcpy(dib.data(), &header, sizeof header);
    std::memcpy(dib.data() + sizeof header, table.data(), table.size() * sizeof(RGBQUAD));
    uint8_t* pixels = dib.data() + sizeof header + table.size() * sizeof(RGBQUAD);
    for (int i = 0; i < width; ++i) {
        // The left pixel of a pair sits in the high half of the byte: pixel 2 puts 0x20 into byte
        // 1 and pixel 3 makes it 0x23. At other depths than 4 and 8 the pixels stay zero, which is
        // enough for bitmaps meant to be refused.
        if (bits == 4)
            pixels[i / 2] |= static_cast<uint8_t>((i % 2 == 0 ? i << 4 : i) & 0xFF);
        else if (bits == 8)
            pixels[i] = static_cast<uint8_t>(i);
    }
    return dib;
}

// Entries 5 to 15 are the colour that is never mapped, so a row of six pixels shows the five fixed
// colours and one untouched.
std::vector<RGBQUAD> SixteenColours()
{
    std::vector<RGBQUAD> table(16, kOther);
    const RGBQUAD fixed[] = {kTeal, kBlack, kGrey, kSilver, kWhite};
    std::copy(std::begin(fixed), std::end(fixed), table.begin());
    return table;
}

// The bitmap's first pixels as colours.
std::vector<COLORREF> Pixels(HBITMAP bitmap, int count)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = count;
    // A negative height asks for rows from the top down. At 32 bits a pixel no row padding is
    // needed, so one element per pixel is enough.
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> bits(count, 0);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, 1, bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    std::vector<COLORREF> colours;
    // Each value is 0x00RRGGBB while a COLORREF has red lowest, so the parts are taken out one by
    // one: 0x000A141E becomes RGB(10, 20, 30).
    for (uint32_t b : bits)
        colours.push_back(RGB((b >> 16) & 0xFF, (b >> 8) & 0xFF, b & 0xFF));
    return colours;
}

TEST(SysColorBitmap, SixteenColourBitmapsAreDrawnInTheSchemesColours)
{
    const struct
    {
        const char* what;
        std::vector<uint8_t> dib;
        bool oneColour;
        std::vector<COLORREF> expected;
    } cases[] = {
        {"five colours", Dib(4, SixteenColours(), 6), false,
         {kScheme.window, kScheme.buttonText, kScheme.shadow, kScheme.face, kScheme.highlight, RGB(10, 20, 30)}},
        {"one colour", Dib(4, SixteenColours(), 6), true,
         {kScheme.window, RGB(0, 0, 0), RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255), RGB(10, 20, 30)}},
        {"short table", Dib(4, {kTeal, kBlack, kOther}, 3, 3), false, {kScheme.window, kScheme.buttonText, RGB(10, 20, 30)}},
    };
    // Pixel i has colour index i, so the row read back is the mapped table in order. In the short
    // table the pixels follow three entries, not sixteen; a wrong start for them would spoil the
    // colours.
    for (const auto& c : cases) {
        HBITMAP bitmap = MakeSysColorBitmap(c.dib.data(), c.dib.size(), c.oneColour, kScheme);
        ASSERT_NE(bitmap, nullptr) << c.what;
        EXPECT_EQ(Pixels(bitmap, static_cast<int>(c.expected.size())), c.expected) << c.what;
        DeleteObject(bitmap);
    }
}

TEST(SysColorBitmap, BitmapsOfOtherDepthsOrCutShortAreRefused)
{
    std::vector<RGBQUAD> table256(256, kOther);
    table256[0] = kTeal;
    // This bitmap is accepted in the test above, so each variant made from it is refused for its
    // one change.
    const std::vector<uint8_t> sixteen = Dib(4, SixteenColours(), 6);
    std::vector<uint8_t> compressed = sixteen;
    reinterpret_cast<BITMAPINFOHEADER*>(compressed.data())->biCompression = BI_RLE4;
    std::vector<uint8_t> tooManyColours = sixteen;
    // One more than a 4-bit index can address.
    reinterpret_cast<BITMAPINFOHEADER*>(tooManyColours.data())->biClrUsed = 17;
    const struct
    {
        const char* what;
        // The byte cut off is only padding, as six pixels fill three of the row's four bytes; the
        // full padded row is still required.
        std::vector<uint8_t> dib;
    } cases[] = {
        {"256 colours", Dib(8, table256, 6)},
        {"two colours", Dib(1, {kTeal, kBlack}, 6)},
        {"true colour", Dib(24, {}, 6)},
        {"pixels cut short", std::vector<uint8_t>(sixteen.begin(), sixteen.end() - 1)},
        {"header only", std::vector<uint8_t>(sixteen.begin(), sixteen.begin() + sizeof(BITMAPINFOHEADER))},
        {"compressed", compressed},
        {"17 colours used", tooManyColours},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeSysColorBitmap(c.dib.data(), c.dib.size(), false, kScheme), nullptr) << c.what;
    // The size claims data, so it is the null pointer itself that must be refused.
    EXPECT_EQ(MakeSysColorBitmap(nullptr, 100, false, kScheme), nullptr);
}

TEST(SysColorBitmap, TheProgramsSharedBitmapsAreTaken)
{
    const struct
    {
        UINT id;
        BOOL oneColour;
    } cases[] = {{132, FALSE}, {125, FALSE}, {185, TRUE}, {187, TRUE}, {540, TRUE}, {357, TRUE}};
    for (const auto& c : cases) {
        // Starts as null because the call also drops a bitmap it finds in the variable, as the
        // next test shows.
        HBITMAP bitmap = nullptr;
        theApp.LoadSysColorBitmap(bitmap, c.id, c.oneColour);
        EXPECT_NE(bitmap, nullptr) << c.id;
        if (bitmap != nullptr)
            DeleteObject(bitmap);
    }
}

TEST(SysColorBitmap, AMissingResourceLeavesNoBitmapAndDropsTheOldOne)
{
    const std::vector<uint8_t> dib = Dib(4, SixteenColours(), 6);
    HBITMAP bitmap = MakeSysColorBitmap(dib.data(), dib.size(), false, CurrentSysColors());
    ASSERT_NE(bitmap, nullptr);
    // The call clears the variable, so the old handle is kept here to ask about it afterwards.
    HBITMAP held = bitmap;
    theApp.LoadSysColorBitmap(bitmap, 64999, FALSE);
    EXPECT_EQ(bitmap, nullptr);
    // GetObjectType gives 0 for a handle that names no GDI object, which shows that the old bitmap
    // was deleted and not just forgotten.
    EXPECT_EQ(GetObjectType(held), 0u);
}
}

// The picture view over BMP fixtures written by the tests: what it loads
// and which palette it makes, what it refuses, fitting and zooming as
// painted, the picture centred on black with its caption, and the clicks it
// hands its frame.
#include "PreviewViewsFixture.h"

#include "../preview/BmpFixture.h"
#include "../preview/Canvas.h"

#include "views/DIBview.h"
#include "views/PictureReaders.h"
#include "views/PreviewCommands.h"

#include <string>

namespace
{
using DIBviewTest = PreviewViewTest<CDIBview>;

// Only size and depth are chosen here; every other field of the shape keeps the default that
// BmpShape gives it.
BmpFile Picture(int width, int height, int bits = 24)
{
    BmpShape shape;
    shape.width = width;
    shape.height = height;
    shape.bits = bits;
    return MakeBmp(shape);
}

// A null handle counts as 0 entries, so the result compares directly with the "no palette" cases.
// FromHandle gives a temporary wrapper that does not own the palette, so nothing is released here.
int PaletteEntries(HPALETTE palette)
{
    return palette != nullptr ? CPalette::FromHandle(palette)->GetEntryCount() : 0;
}

constexpr Rgb kBlack{0, 0, 0};
}

TEST_F(DIBviewTest, LoadsEachDepthWithItsPalette)
{
    struct Case
    {
        int bits;
        BmpHeaderKind header;
        int paletteEntries;   // 0: no palette
    };
    // Up to 8 bits the palette has two to the power of the depth: 2, 16 and 256 entries. A 24-bit
    // picture brings no colour table of its own, yet a palette of 256 is expected for it, and none
    // for 16 and 32 bits. The 4-bit case is also the one that covers the core header.
    const Case cases[] = {
        {1, BmpHeaderKind::Info, 2},  {4, BmpHeaderKind::Core, 16}, {8, BmpHeaderKind::Info, 256},
        {24, BmpHeaderKind::Info, 256}, {16, BmpHeaderKind::Info, 0}, {32, BmpHeaderKind::Info, 0},
    };
    // One view loads all the files in turn, so each load must replace what the former one left.
    // The 16-bit case would count 256 entries if the palette of the 24-bit picture before it
    // stayed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        BmpShape shape;
        shape.bits = c.bits;
        shape.header = c.header;
        const BmpFile file = MakeBmp(shape);
        ASSERT_TRUE(m_view->LoadPicture(kPreviewKindBmp, file.bytes.data(), file.bytes.size(), "p.bmp"));
        ASSERT_NE(m_view->GetPicture(), nullptr);
        // The size is read through an info header even when the file had a core header, which
        // packs width and height into 16 bits each at other offsets. The view therefore has to
        // hand out the converted form.
        EXPECT_EQ(m_view->GetPicture()->bmiHeader.biWidth, shape.width);
        EXPECT_EQ(m_view->GetPicture()->bmiHeader.biHeight, shape.height);
        EXPECT_EQ(PaletteEntries(m_view->GetPictureHandle()), c.paletteEntries);
    }
}

TEST_F(DIBviewTest, BrokenPictureLeavesNoPicture)
{
    const BmpFile good = Picture(8, 6);
    std::string badHeader = good.bytes;
    // This is the low byte of the header's size field. Its higher bytes are zero for a 12-byte
    // core and a 40-byte info header alike, so the size now reads as 20.
    badHeader[good.headerAt] = 20;   // neither a core nor an info header
    struct Case
    {
        const char* what;
        int kind;
        std::string bytes;
    };
    // The first case keeps 10 of the 144 pixel bytes, 6 rows of 24 each. The last one passes
    // undamaged bytes, so only its kind can be the reason for the refusal.
    const Case cases[] = {
        {"cut in its pixels", kPreviewKindBmp, good.bytes.substr(0, good.pixelsAt + 10)},
        {"cut in its header", kPreviewKindBmp, good.bytes.substr(0, good.headerAt + 8)},
        {"header of 20 bytes", kPreviewKindBmp, badHeader},
        {"empty", kPreviewKindBmp, std::string()},
        {"JPEG that is none", kPreviewKindJpeg, std::string("not a JPEG at all")},
        {"GIF that is none", kPreviewKindGif, std::string("GIF00a and no more")},
        {"not a picture kind", 1, good.bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good picture goes in before each bad one. Null afterwards then proves that a failed
        // load drops the former picture, not merely that none was ever there.
        ASSERT_TRUE(m_view->LoadPicture(kPreviewKindBmp, good.bytes.data(), good.bytes.size(), "good.bmp"));
        EXPECT_FALSE(m_view->LoadPicture(c.kind, c.bytes.data(), c.bytes.size(), "bad"));
        EXPECT_EQ(m_view->GetPicture(), nullptr);
        EXPECT_EQ(m_view->GetPictureHandle(), nullptr);
        Repaint();   // paints black without a picture
    }
}

TEST_F(DIBviewTest, GifGoesThroughItsDecoder)
{
    // The smallest GIF: 1 x 1, a two-colour table, one white pixel.
    const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0,
                                 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};
    ASSERT_TRUE(m_view->LoadPicture(kPreviewKindGif, gif, sizeof gif, "dot.gif"));
    ASSERT_NE(m_view->GetPicture(), nullptr);
    EXPECT_EQ(m_view->GetPicture()->bmiHeader.biWidth, 1);
    EXPECT_EQ(m_view->GetPicture()->bmiHeader.biHeight, 1);
    Repaint();
}

TEST_F(DIBviewTest, FitThenZoomAsPainted)
{
    SetViewSize(215, 165);   // 200 x 150 available beside the margins
    const BmpFile file = Picture(40, 20);
    ASSERT_TRUE(m_view->LoadPicture(kPreviewKindBmp, file.bytes.data(), file.bytes.size(), "wide.bmp"));

    // Fitting takes the smaller of the two ratios: 200 / 40 = 5 against 150 / 20 = 7.5. The
    // picture becomes 200 x 100 and keeps its proportions.
    m_view->SetFit();
    Repaint();
    EXPECT_FLOAT_EQ(m_view->GetZoom().fitScale, 5.0f);
    EXPECT_EQ(m_view->GetPictureRect().Width(), 200);
    EXPECT_EQ(m_view->GetPictureRect().Height(), 100);

    // Bigger continues from the fitted size.
    m_view->ZoomIn();
    Repaint();
    EXPECT_FALSE(m_view->GetZoom().fit);
    // One step adds 0.1 to the scale, here from 5.0 to 5.1, and 40 x 5.1 = 204.
    EXPECT_EQ(m_view->GetPictureRect().Width(), 204);

    m_view->SetNormal();
    for (int i = 0; i < 5; ++i)
        m_view->ZoomIn();
    Repaint();
    EXPECT_FLOAT_EQ(m_view->GetZoom().zoom, 1.5f);
    EXPECT_EQ(m_view->GetPictureRect().Width(), 60);
    EXPECT_EQ(m_view->GetPictureRect().Height(), 30);

    // Smaller stops at a tenth.
    for (int i = 0; i < 30; ++i)
        m_view->ZoomOut();
    Repaint();
    // From 1.5 it takes 14 steps of 0.1 to get here, and the other 16 calls must change nothing.
    // The float comparison allows for the rounding that repeated steps of 0.1 gather.
    EXPECT_FLOAT_EQ(m_view->GetZoom().zoom, 0.1f);
    EXPECT_EQ(m_view->GetPictureRect().Width(), 4);
}

// Bottom-up and top-down files alike show upright.
TEST_F(DIBviewTest, SmallPictureIsCentredOnBlackWithCaption)
{
    SetViewSize(120, 100);
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        BmpShape shape;
        shape.width = 20;
        shape.height = 10;
        shape.topDown = topDown;
        const BmpFile file = MakeBmp(shape);
        ASSERT_TRUE(m_view->LoadPicture(kPreviewKindBmp, file.bytes.data(), file.bytes.size(), "small.bmp"));
        // The canvas starts in a colour that is not black, so the black checked below must have
        // been painted by OnDraw.
        Canvas canvas(120, 100, RGB(1, 2, 3));
        m_view->OnDraw(CDC::FromHandle(canvas.Dc()));

        const CRect& at = m_view->GetPictureRect();
        // Centred at its own size: (120 - 20) / 2 = 50 from the left and (100 - 10) / 2 = 45 from
        // the top. The pixel loop relies on this one-to-one scale.
        EXPECT_EQ(at, CRect(50, 45, 70, 55));
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x)
                ASSERT_EQ(canvas.At(at.left + x, at.top + y), PatternColour(shape, x, y)) << x << "," << y;
        EXPECT_EQ(canvas.At(0, 0), kBlack);
        EXPECT_EQ(canvas.At(119, 50), kBlack);
        EXPECT_EQ(canvas.At(60, 20), kBlack);

        // The caption lies on light grey above the bottom edge.
        int grey = 0;
        // The count starts below the picture's bottom at 55, so no picture pixel can add to it.
        // The limit of 50 is loose because the size of the caption depends on the font.
        for (int y = 60; y < 100; ++y)
            for (int x = 0; x < 120; ++x)
                grey += canvas.At(x, y) == Rgb{0xC0, 0xC0, 0xC0};
        EXPECT_GT(grey, 50);
        EXPECT_EQ(canvas.At(60, 99), kBlack);
    }
}

TEST_F(DIBviewTest, ClicksGoToTheFrame)
{
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    m_view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    // The list is compared without pumping messages, so the commands must have reached the frame
    // before SendMessage returned.
    EXPECT_EQ(m_frame->m_commands, (std::vector<UINT>{ID_FULL_SCREEN, ID_NEXT_SLIDE}));
}

TEST_F(DIBviewTest, PaletteMessages)
{
    EXPECT_EQ(m_view->SendMessage(WM_QUERYNEWPALETTE), FALSE);   // no picture, no palette
    const BmpFile file = Picture(8, 8, 8);
    ASSERT_TRUE(m_view->LoadPicture(kPreviewKindBmp, file.bytes.data(), file.bytes.size(), "p.bmp"));
    // Loading may have left an update region. Emptying it makes GetUpdateRect report only what the
    // palette messages cause.
    m_view->ValidateRect(nullptr);
    // A change this view caused starts no repaint.
    m_view->SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(m_view->GetSafeHwnd()));
    EXPECT_FALSE(::GetUpdateRect(m_view->GetSafeHwnd(), nullptr, FALSE));
    // Realising repaints only when colours changed.
    const LRESULT changed = m_view->SendMessage(WM_QUERYNEWPALETTE);
    // Whether colours change depends on the display, so the test compares the message's answer
    // with the update region and fixes neither.
    EXPECT_EQ(::GetUpdateRect(m_view->GetSafeHwnd(), nullptr, FALSE) != FALSE, changed != FALSE);
}

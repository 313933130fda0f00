// The player's Win32 side: drawing into a device context through its DIB
// drawing buffer (made by RebuildBuffers when missing), background 0 over
// the host's background image, CBitBuffer's operations, the halftone
// palette, and a host that deletes its player from an FSCommand.
#include "RecordingPlayer.h"
#include "SwfFixtureWriter.h"
#include "SwfPalette.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts how often the drawing buffer is rebuilt while still letting the real rebuild happen.
class CCountingPlayer : public CRecordingPlayer {
public:
    using CRecordingPlayer::CRecordingPlayer;
    int RebuildBuffers(BOOL update) override
    {
        ++rebuilds;
        // Names SPlayer directly, so any override in CRecordingPlayer is passed over and a real
        // buffer is made.
        return SPlayer::RebuildBuffers(update);
    }
    int rebuilds = 0;
};

// A DIB section selected into a memory DC: the test's window.
class CTestWindowDc {
public:
    CTestWindowDc(int width, int height) : m_width(width)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes the bitmap top-down, so row 0 is the top one and At can use y *
        // width + x. At 32 bits a pixel the rows have no padding.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<uint32_t*>(bits);
        // A marker colour that no movie here draws, so a pixel still holding it was not painted.
        std::fill(m_bits, m_bits + size_t(width) * height, 0x00ABCDEFu);
        m_dc = CreateCompatibleDC(nullptr);
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~CTestWindowDc()
    {
        // The order matters: a bitmap cannot be deleted while it is selected into a device
        // context.
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    HDC Dc() const { return m_dc; }
    uint32_t At(int x, int y) const
    {
        // GDI may still hold drawing calls in its batch, and they must be finished before the bits
        // are read directly. The mask drops the top byte, which carries no colour.
        GdiFlush();
        return m_bits[size_t(y) * m_width + x] & 0xFFFFFF;
    }

private:
    int m_width;
    HBITMAP m_bitmap;
    uint32_t* m_bits;
    HDC m_dc;
    HGDIOBJ m_old;
};

std::vector<uint8_t> RedSquareMovie(bool background)
{
    CSwfFixtureWriter w;
    if (background)
        w.Background({255, 255, 255});
    // In twips, 20 to a pixel, so the square covers pixels 20 to 60 both ways: 30, 30 is inside
    // it, while 10, 10 and 70, 10 show the background.
    w.Shape(1, SolidRect(400, 400, 1200, 1200, {255, 0, 0}));
    w.Place(1, 1);
    w.ShowFrame();
    w.End();
    return w.Movie(100, 100);
}

TEST(SwfPlayer, DrawBuildsTheBufferOnceAndBlitsTheRectangle)
{
    CCountingPlayer player(100, 100);
    player.Open(RedSquareMovie(true));
    CTestWindowDc window(100, 100);
    // Only the left half is painted, so x = 70 must keep the window's marker colour until the full
    // draw below.
    player.Draw(window.Dc(), {0, 0, 50, 100});
    EXPECT_EQ(player.rebuilds, 1);
    ASSERT_NE(player.DrawingBuffer(), nullptr);
    EXPECT_EQ(player.DrawingBuffer()->Width(), 100);
    EXPECT_EQ(window.At(10, 10), 0xFFFFFFu);
    EXPECT_EQ(window.At(30, 30), 0xFF0000u);
    EXPECT_EQ(window.At(70, 10), 0xABCDEFu);  // outside the painted rectangle
    player.Draw(window.Dc(), {0, 0, 100, 100});
    EXPECT_EQ(player.rebuilds, 1);
    EXPECT_EQ(window.At(70, 10), 0xFFFFFFu);
    // Dropping the buffer is what makes the next Draw build a new one; the second Draw above had
    // to reuse the first.
    player.FreeDrawingBuffer();
    player.Draw(window.Dc(), {0, 0, 100, 100});
    EXPECT_EQ(player.rebuilds, 2);
}

TEST(SwfPlayer, BackgroundZeroRestoresTheHostsImage)
{
    CRecordingPlayer player(100, 100);
    // The movie brings its own white background, so finding the image's colour at both corners
    // shows that this setting wins over the movie's.
    player.SetBackgroundColor(kSwfNoBackground, 2);
    player.Open(RedSquareMovie(true));
    CBitBuffer image;
    ASSERT_TRUE(image.Create({0, 0, 100, 100}));
    std::fill(image.Bits(), image.Bits() + 100 * 100, 0x00123456u);
    player.SetBackgroundImage(&image);
    CTestWindowDc window(100, 100);
    player.Draw(window.Dc(), {0, 0, 100, 100});
    EXPECT_EQ(window.At(90, 90), 0x123456u);
    EXPECT_EQ(window.At(5, 5), 0x123456u);
}

TEST(SwfPlayer, BitBufferCreatesCopiesAndBlits)
{
    CBitBuffer none;
    EXPECT_FALSE(none.Create({0, 0, 0, 10}));
    EXPECT_FALSE(none.Create({0, 0, 8193, 10}));
    EXPECT_FALSE(none.Valid());
    CBitBuffer big, small;
    // The buffer is 40 x 40 although its rectangle starts at 10, 20; its pixels are still counted
    // from 0.
    ASSERT_TRUE(big.Create({10, 20, 50, 60}));
    EXPECT_EQ(big.Width(), 40);
    EXPECT_EQ(big.Height(), 40);
    EXPECT_EQ(big.Rect().left, 10);
    ASSERT_TRUE(small.Create({0, 0, 20, 10}));
    std::fill(big.Bits(), big.Bits() + 40 * 40, 0x00FF8000u);
    EXPECT_TRUE(big.CopyTo(small));
    // The two rectangles share no coordinates, so finding the last pixel filled shows that the
    // copy ignores where they start.
    EXPECT_EQ(small.Bits()[19 + 9 * 20], 0x00FF8000u);
    CTestWindowDc window(64, 64);
    // The source part is 5 x 4 pixels, so it covers x 30 to 34 and y 40 to 43 in the window. The
    // points tested are its first and last pixels and a neighbour on either side.
    EXPECT_TRUE(small.Blit(window.Dc(), {5, 2, 10, 6}, 30, 40));
    EXPECT_EQ(window.At(30, 40), 0xFF8000u);
    EXPECT_EQ(window.At(34, 43), 0xFF8000u);
    EXPECT_EQ(window.At(35, 43), 0xABCDEFu);
    EXPECT_EQ(window.At(29, 40), 0xABCDEFu);
    small.Free();
    EXPECT_FALSE(small.Valid());
    EXPECT_FALSE(big.CopyTo(small));
}

TEST(SwfPlayer, HalftonePalette)
{
    PALETTEENTRY entries[256];
    BuildSwfHalftoneEntries(entries);
    auto rgb = [&](int i) { return entries[i].peRed << 16 | entries[i].peGreen << 8 | entries[i].peBlue; };
    EXPECT_EQ(rgb(0), 0x000000);
    EXPECT_EQ(rgb(255), 0xFFFFFF);
    EXPECT_EQ(rgb(7), 0xC0C0C0);
    // The colour cube starts at entry 10 and runs red, green, blue with blue fastest, in steps of
    // 0x33. Steps 1, 2 and 3 fall on entry 61 and give 33, 66 and 99.
    EXPECT_EQ(rgb(10 + 36 * 1 + 6 * 2 + 3), 0x336699);  // inside the cube
    HPALETTE palette = CreateSwfHalftonePalette();
    ASSERT_NE(palette, nullptr);
    // With no array to fill, GetPaletteEntries returns the number of entries.
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 256u);
    DeleteObject(palette);
}

// Must be created with new, since it deletes itself. The log belongs to the test and so outlives
// the player.
class CSelfDeletingPlayer : public CRecordingPlayer {
public:
    explicit CSelfDeletingPlayer(std::vector<std::string>* log) : m_log(log) {}
    void ProcessFSCommand(const char* command, const char* argument) override
    {
        // The entry is written before the delete, because m_log is gone with the object and
        // nothing after that may touch a member.
        m_log->push_back(std::string(command) + "|" + argument);
        if (std::string(command) == "quit")
            delete this;
    }

private:
    std::vector<std::string>* m_log;
};

TEST(SwfPlayer, AHostMayDeleteThePlayerFromAnFSCommand)
{
    CSwfFixtureWriter w;
    w.ShowFrame();
    // The actions belong to the second frame, so the player goes away inside FrameAdvance and not
    // inside Open. The second command must not be sent, as no player is left to receive it.
    w.Actions(CSwfActionWriter().FSCommand("quit", "").FSCommand("Vexlo", "after"));
    w.ShowFrame();
    w.End();
    std::vector<std::string> log;
    auto* player = new CSelfDeletingPlayer(&log);
    player->Open(w.Movie(100, 100, 12 << 8, 2));
    player->FrameAdvance();
    // The log is all that may be looked at now; the player pointer is no longer valid.
    EXPECT_EQ(log, (std::vector<std::string>{"quit|"}));
}

}  // namespace

// The statistics pane in a frame under the null driver: it lays out and
// paints its text over the picture, asks its frame for the next slide on a
// right click, and turns the picture's key colour into the window colour.
#include "KeyPicture.h"
#include "support/GlobalStateTest.h"

#include "framework/framework.h"
#include "views/LocationKinds.h"
#include "views/LocationMarkup.h"
#include "views/LocationRes.h"
#include "views/NULLview.h"
#include "views/StatisticsPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// The command number the frame has to receive after a right click on the pane.
constexpr UINT ID_NEXT_SLIDE = 33222;

class PaneApp : public CWinApp
{
public:
    PaneApp() : CWinApp("Statistics Pane Test") {}
};

// Stands in as the pane's parent and notes each command before the base class sees it, so an id is
// kept whether or not anything handles it.
class CRecordingFrame : public CFrameWnd
{
public:
    std::vector<UINT> m_commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word of wParam is the command id; the high word carries a notification code and
        // would spoil the comparison.
        m_commands.push_back(LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
};

class StatisticsPaneTest : public GlobalStateTest
{
protected:
    // The frame comes first because the view needs it as parent. The view takes the id
    // AFX_IDW_PANE_FIRST, the one under which a frame looks for its main pane. WS_EX_CLIENTEDGE is
    // asked for on purpose: CreationDropsTheClientEdge checks that the view removes it.
    void SetUp() override
    {
        m_frame = new CRecordingFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Statistics", WS_OVERLAPPEDWINDOW, CRect(0, 0, 420, 500)));
        m_view = new CNULLview;
        ASSERT_TRUE(m_view->CreateEx(WS_EX_CLIENTEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 460),
                                     m_frame, AFX_IDW_PANE_FIRST));
        m_frame->ShowWindow(SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        // Destroying the frame also destroys the view, its child window, so m_view needs no call
        // of its own.
        if (m_frame)
            m_frame->DestroyWindow();
    }

    // As a member, the application object exists before SetUp makes the first window and outlives
    // TearDown.
    PaneApp m_app;
    CRecordingFrame* m_frame = nullptr;
    CNULLview* m_view = nullptr;
};

// A packed DIB of the given depth, 2 by 2 pixels (height negative: top
// down), its table from colours (COLORREFs), written field by field.
std::vector<uint8_t> MakeDib(int bits, int width, int height, const std::vector<uint32_t>& colours)
{
    std::vector<uint8_t> dib;
    // Appends the low bytes of value, lowest first, as a DIB stores its numbers: put(40, 4) gives
    // 28 00 00 00 in hex.
    auto put = [&dib](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            dib.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    // Rows are padded to whole groups of four bytes. Two pixels of 4 bits take 8 bits, (8 + 31) /
    // 32 = 1 group, so 4 bytes; two pixels of 24 bits take 48 bits and need 8 bytes.
    const uint32_t stride = ((static_cast<uint32_t>(width) * bits + 31) / 32) * 4;
    const uint32_t rows = static_cast<uint32_t>(height < 0 ? -height : height);
    // From here to the table the fields add up to the 40 bytes announced: size, width, height,
    // planes, depth, compression, image size, two resolutions, colours used and colours important.
    put(40, 4);
    put(static_cast<uint32_t>(width), 4);
    put(static_cast<uint32_t>(height), 4);
    put(1, 2);
    put(static_cast<uint32_t>(bits), 2);
    put(0, 4);
    put(stride * rows, 4);
    put(0, 4);
    put(0, 4);
    // The number of colours is stated, so a 4 bit picture may carry fewer than 16 table entries
    // and the pixels start right after the last one given.
    put(static_cast<uint32_t>(colours.size()), 4);
    put(0, 4);
    // A COLORREF has red in its low byte, a table entry starts with blue, so the two are swapped:
    // RGB(11, 28, 150) is stored as the bytes 150, 28, 11, 0.
    for (uint32_t colour : colours)
        put(((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF), 4);   // RGBQUAD
    dib.resize(dib.size() + stride * rows);
    return dib;
}

// Undoes the swap made by MakeDib, so results compare directly with COLORREFs. The index must lie
// inside the table, which starts after the 40 byte header.
uint32_t TableEntry(const std::vector<uint8_t>& dib, int index)
{
    const uint8_t* entry = dib.data() + 40 + 4 * index;
    return entry[2] | entry[1] << 8 | entry[0] << 16;
}
}

TEST_F(StatisticsPaneTest, PaintLaysOutTheTextItWasGiven)
{
    const LocationMarkup markup = ShowLocationMarkup(LK_ZIP, "Backup<1>.zip", false, "");
    m_view->SetPicture(IDB_LOCATION_ARCHIVE);
    m_view->SetText(markup.header + markup.hint);
    // SetText stores the text without laying it out; the layout is filled by the first paint.
    EXPECT_TRUE(m_view->GetLayout().empty());
    m_view->Invalidate();
    // UpdateWindow has the paint message handled before it returns, so the layout can be read
    // straight away.
    m_view->UpdateWindow();

    CRect client;
    m_view->GetClientRect(&client);
    const std::vector<MarkupOp>& ops = m_view->GetLayout();
    const MarkupOp* name = nullptr;
    const MarkupOp* icon = nullptr;
    for (const MarkupOp& op : ops) {
        // The angle brackets were escaped in the markup, and the laid out piece must hold the
        // plain name again.
        if (op.kind == MarkupOp::Text && op.text == "Backup<1>.zip")
            name = &op;
        if (op.kind == MarkupOp::Icon)
            icon = &op;
        EXPECT_LT(op.y, client.bottom);
    }
    ASSERT_NE(name, nullptr) << ops.size() << " ops";
    EXPECT_EQ(name->font.weight, 700);
    EXPECT_GT(name->width, 0);
    // The header is right-aligned, so name and icon both have to end 10 pixels short of the
    // client's right edge.
    EXPECT_EQ(name->x + name->width, client.right - 10);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->text, "ICONZIP");
    EXPECT_EQ(icon->x + icon->width, client.right - 10);
    EXPECT_GT(ops.size(), 10u);
}

// Paints the pane into a memory picture of its size first filled with red.
class MemoryPaint
{
public:
    // Whatever OnDraw leaves alone stays red, which lets a test tell painted pixels from untouched
    // ones.
    MemoryPaint(CNULLview& view, const CRect& client)
    {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        // The bitmap is made to match the screen: a fresh memory DC holds a one-colour bitmap, and
        // matching that would lose the colours.
        m_bitmap = ::CreateCompatibleBitmap(screen, client.Width(), client.Height());
        ::ReleaseDC(nullptr, screen);
        // The former bitmap is kept so the destructor can put it back; a bitmap still selected
        // into a DC cannot be deleted.
        m_old = ::SelectObject(m_dc, m_bitmap);
        const RECT all{0, 0, client.Width(), client.Height()};
        HBRUSH brush = ::CreateSolidBrush(kRed);
        ::FillRect(m_dc, &all, brush);
        ::DeleteObject(brush);
        CDC dc;
        dc.Attach(m_dc);
        view.OnDraw(&dc);
        // Without Detach the wrapper's destructor would delete m_dc, which At and Dc still use.
        dc.Detach();
    }
    ~MemoryPaint()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    HDC Dc() const { return m_dc; }

    static constexpr COLORREF kRed = RGB(255, 0, 0);

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

TEST_F(StatisticsPaneTest, DrawsThePictureInTheTopRightCorner)
{
    CRect client;
    m_view->GetClientRect(&client);
    m_view->SetPicture(IDB_LOCATION_FOLDER);
    MemoryPaint paint(*m_view, client);
    // The picture fills 177 by 177 pixels: columns right - 177 to right - 1 and rows 0 to 176. The
    // first two points lie inside, the second on the far corner; right - 180 is past the left side
    // and row 180 below the bottom.
    EXPECT_NE(paint.At(client.right - 2, 2), MemoryPaint::kRed);
    EXPECT_NE(paint.At(client.right - 177, 176), MemoryPaint::kRed);
    EXPECT_EQ(paint.At(client.right - 180, 100), MemoryPaint::kRed);
    EXPECT_EQ(paint.At(client.right - 2, 180), MemoryPaint::kRed);

    EXPECT_EQ(m_view->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint.Dc())), TRUE);
    EXPECT_EQ(paint.At(5, 5), ::GetSysColor(COLOR_WINDOW));
}

// The picture's key colour shows as the window colour, and the square shows
// the picture's lower-left corner (its black square at the bottom left).
TEST_F(StatisticsPaneTest, KeyColourShowsAsTheWindowColour)
{
    CRect client;
    m_view->GetClientRect(&client);
    m_view->SetPicture(IDB_KEY_PICTURE);
    MemoryPaint paint(*m_view, client);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(paint.At(client.right - 10, 10), window);
    // The square begins at right - 177, so right - 170 is its column 7.
    EXPECT_EQ(paint.At(client.right - 170, 100), window);
    EXPECT_EQ(paint.At(client.right - 170, 170), RGB(0, 0, 0));
    EXPECT_EQ(paint.At(client.right - 10, 170), window);
    EXPECT_EQ(paint.At(client.right - 180, 170), MemoryPaint::kRed);
}

TEST_F(StatisticsPaneTest, RightClickAsksForTheNextSlide)
{
    m_view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    // SendMessage returns after the handler has run, so the command must already be recorded, and
    // exactly once.
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{ID_NEXT_SLIDE});
}

TEST_F(StatisticsPaneTest, CreationDropsTheClientEdge)
{
    EXPECT_EQ(m_view->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
}

TEST(StatisticsPicture, KeyColourBecomesTheGivenColourInTheTable)
{
    const uint32_t other = RGB(11, 28, 150);
    // Two of the four entries hold the key colour, so two changes are counted and the other two
    // entries must stay as they were.
    std::vector<uint8_t> dib = MakeDib(4, 2, 2, {0, kPictureKeyColour, other, kPictureKeyColour});
    EXPECT_EQ(ReplaceKeyColour(dib, RGB(1, 2, 3)), 2);
    EXPECT_EQ(TableEntry(dib, 0), 0u);
    EXPECT_EQ(TableEntry(dib, 1), RGB(1, 2, 3));
    EXPECT_EQ(TableEntry(dib, 2), other);
    EXPECT_EQ(TableEntry(dib, 3), RGB(1, 2, 3));

    // A 24 bit picture has its colours in the pixels and no table, so there is nothing to replace.
    std::vector<uint8_t> deep = MakeDib(24, 2, 2, {});
    EXPECT_EQ(ReplaceKeyColour(deep, RGB(1, 2, 3)), 0);
    std::vector<uint8_t> cut = MakeDib(4, 2, 2, {kPictureKeyColour});
    // One missing pixel byte is enough for the picture to be refused, and the table, though
    // complete, must stay unchanged.
    cut.resize(cut.size() - 1);
    EXPECT_EQ(ReplaceKeyColour(cut, RGB(1, 2, 3)), 0);
    EXPECT_EQ(TableEntry(cut, 0), kPictureKeyColour);
}

TEST(StatisticsPicture, SourceIsTheLowerLeftSquare)
{
    // Each side is limited to 177 on its own, so 300 by 100 gives 177 by 100. With bottom-up rows
    // the lower part starts at y 0; with 200 top-down rows it starts at 200 - 177 = 23.
    const struct
    {
        int width, height;
        PictureSource expected;
    } kCases[] = {
        {200, 200, {0, 0, 177, 177}},
        {200, -200, {0, 23, 177, 177}},   // top-down rows count from the top
        {128, 128, {0, 0, 128, 128}},
        {300, 100, {0, 0, 177, 100}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.height);
        PictureSource source;
        ASSERT_TRUE(GetPictureSource(MakeDib(8, c.width, c.height, {0}), source));
        EXPECT_EQ(source.x, c.expected.x);
        EXPECT_EQ(source.y, c.expected.y);
        EXPECT_EQ(source.width, c.expected.width);
        EXPECT_EQ(source.height, c.expected.height);
    }
    PictureSource source;
    // Thirty bytes cannot hold the 40 byte header, so no source is given.
    EXPECT_FALSE(GetPictureSource(std::vector<uint8_t>(30), source));
}

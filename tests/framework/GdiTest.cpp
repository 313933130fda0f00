/*
 * Tests the GDI wrappers by drawing through a memory DC into a bitmap whose pixels can be read
 * directly, so results are compared with exact colours and edges. It also checks who owns a GDI
 * handle when temporary wrappers, Attach and Detach are involved. The last test covers rectangle
 * arithmetic, where right and bottom lie just outside the area.
 */
#include "framework/framework.h"

#include <gtest/gtest.h>

namespace
{
// A 32-bit top-down DIB section the test can read pixel by pixel.
class DibSection
{
public:
    DibSection(int width, int height) : m_width(width)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height stores the top row first, so At can index with y * width + x. At 32
        // bits per pixel the rows need no padding.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        // The pixel memory belongs to the bitmap, so m_bits is valid only as long as m_bitmap
        // keeps its handle. If creation fails there are no pixels, which is why the test checks
        // the handle before using At.
        m_bitmap.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = static_cast<const DWORD*>(bits);
    }
    CBitmap& Bitmap() { return m_bitmap; }
    // The pixel as a COLORREF (0x00bbggrr).
    COLORREF At(int x, int y) const
    {
        // GDI may batch drawing calls, so they must be flushed before the memory is read directly.
        GdiFlush();
        DWORD p = m_bits[y * m_width + x];
        // A DIB pixel is 0x00rrggbb, with red and blue swapped against a COLORREF. RGB(200, 10,
        // 20) lies in memory as 0x00C80A14 and is returned as 0x00140AC8.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

private:
    CBitmap m_bitmap;
    const DWORD* m_bits = nullptr;
    int m_width;
};

TEST(Gdi, MemoryDcDrawsIntoDibSection)
{
    DibSection dib(40, 30);
    ASSERT_NE(dib.Bitmap().GetSafeHandle(), nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap* old = dc.SelectObject(&dib.Bitmap());
    ASSERT_NE(old, nullptr);

    dc.FillSolidRect(CRect(0, 0, 40, 30), RGB(255, 255, 255));
    // Position and size, not corners: ten pixels from 5 cover 5 to 14.
    dc.FillSolidRect(5, 5, 10, 10, RGB(200, 10, 20));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* oldPen = dc.SelectObject(&pen);
    dc.MoveTo(0, 25);
    dc.LineTo(40, 25);
    // The pen must leave the DC before it is destroyed, since GDI objects should not be deleted
    // while selected.
    dc.SelectObject(oldPen);
    // With exclusive right and bottom, the last column is 29 and the last row is 11. The first
    // colour draws the top and left edges, the second the bottom and right.
    dc.Draw3dRect(CRect(20, 2, 30, 12), RGB(0, 255, 0), RGB(10, 10, 10));
    dc.SetPixel(39, 29, RGB(1, 2, 3));

    EXPECT_EQ(dib.At(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(dib.At(5, 5), RGB(200, 10, 20));
    EXPECT_EQ(dib.At(14, 14), RGB(200, 10, 20));
    EXPECT_EQ(dib.At(15, 15), RGB(255, 255, 255));   // right and bottom are exclusive
    EXPECT_EQ(dib.At(17, 25), RGB(0, 0, 255));
    EXPECT_EQ(dib.At(20, 2), RGB(0, 255, 0));         // top-left edge
    EXPECT_EQ(dib.At(29, 11), RGB(10, 10, 10));       // bottom-right edge
    EXPECT_EQ(dib.At(25, 7), RGB(255, 255, 255));     // inside is untouched
    EXPECT_EQ(dc.GetPixel(39, 29), RGB(1, 2, 3));

    // Selecting the old bitmap back returns ours as a wrapper of its handle.
    CBitmap* ours = dc.SelectObject(old);
    EXPECT_EQ(ours->GetSafeHandle(), dib.Bitmap().GetSafeHandle());
}

TEST(Gdi, TemporaryWrappersBorrowHandles)
{
    CBrush brush(RGB(1, 2, 3));
    HGDIOBJ handle = brush.GetSafeHandle();
    CBrush* wrapper = CBrush::FromHandle(static_cast<HBRUSH>(handle));
    // Looking up the same handle twice finds the same temporary object, and that object is
    // distinct from the brush that owns the handle.
    EXPECT_EQ(wrapper, CBrush::FromHandle(static_cast<HBRUSH>(handle)));
    EXPECT_NE(wrapper, &brush);
    // Temporary wrappers are valid only up to this call, so wrapper must not be used afterwards.
    CGdiObject::DeleteTempMap();
    // The owner's handle survives its temporary wrappers.
    LOGBRUSH info{};
    EXPECT_EQ(brush.GetLogBrush(&info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.lbColor, RGB(1, 2, 3));
    EXPECT_EQ(CBrush::FromHandle(nullptr), nullptr);

    CFont font;
    LOGFONTA logFont{};
    logFont.lfHeight = -12;
    lstrcpyA(logFont.lfFaceName, "Arial");
    ASSERT_TRUE(font.CreateFontIndirect(&logFont));
    LOGFONTA back{};
    font.GetLogFont(&back);
    EXPECT_EQ(back.lfHeight, -12);
    // Detach passes ownership to the caller, so the test has to delete the font itself.
    HGDIOBJ fontHandle = font.Detach();
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
    EXPECT_TRUE(DeleteObject(fontHandle));
}

TEST(Gdi, RectGeometry)
{
    CRect r(10, 20, 50, 60);
    EXPECT_EQ(r.Width(), 40);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_EQ(r.CenterPoint(), CPoint(30, 40));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    // 59 is a valid row, but x = 50 is the right edge, which is outside.
    EXPECT_FALSE(r.PtInRect(CPoint(50, 59)));

    CRect i;
    EXPECT_TRUE(i.IntersectRect(&r, CRect(40, 0, 100, 30)));
    // The larger left and top (40, 20) and the smaller right and bottom (50, 30).
    EXPECT_EQ(i, CRect(40, 20, 50, 30));
    // One rectangle ends at x = 50 where the other starts, so the overlap has no width and the
    // result is zeroed.
    EXPECT_FALSE(i.IntersectRect(&r, CRect(50, 20, 60, 60)));   // touching only
    EXPECT_TRUE(i.IsRectNull());

    CRect u;
    // An empty rectangle is ignored in a union; otherwise the result would stretch to the origin.
    EXPECT_TRUE(u.UnionRect(&r, CRect(0, 0, 0, 0)));
    EXPECT_EQ(u, r);
    EXPECT_TRUE(u.UnionRect(&r, CRect(0, 0, 5, 5)));
    EXPECT_EQ(u, CRect(0, 0, 50, 60));

    CRect d = r;
    // Moves each side inwards: 10 + 5, 20 + 10, 50 - 5 and 60 - 10.
    d.DeflateRect(5, 10);
    EXPECT_EQ(d, CRect(15, 30, 45, 50));
    d.OffsetRect(CPoint(-15, -30));
    EXPECT_EQ(d.TopLeft(), CPoint(0, 0));
    CRect n(5, 5, 0, 0);
    n.NormalizeRect();
    EXPECT_EQ(n, CRect(0, 0, 5, 5));
    // The packed 16-bit halves must be sign-extended, or -3 would come back as 65533.
    EXPECT_EQ(CPoint(MAKELPARAM(-3, 7)), CPoint(-3, 7));
}
}

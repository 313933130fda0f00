/*
 * Gives tests a bitmap that GDI draws into and the program reads directly. The constructor selects
 * a DIB section into a memory DC and fills it; painters draw through Dc(), and At() takes the
 * result from the section's memory. DrawPackedDib() is such a painter, finding the pixels through
 * PackedDibTable(). The destructor puts the old bitmap back first, since a selected bitmap cannot
 * be deleted.
 */
#include "Canvas.h"

#include "views/PicturePalette.h"

Canvas::Canvas(int width, int height, COLORREF fill) : m_width(width)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // Negative for top-down, so row 0 in memory is the top one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    m_dc = ::CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<const uint32_t*>(bits);
    m_old = ::SelectObject(m_dc, m_bitmap);
    RECT all{0, 0, width, height};
    HBRUSH brush = ::CreateSolidBrush(fill);
    ::FillRect(m_dc, &all, brush);
    ::DeleteObject(brush);
}

Canvas::~Canvas()
{
    ::SelectObject(m_dc, m_old);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
}

Rgb Canvas::At(int x, int y) const
{
    ::GdiFlush();
    // Needs no stride: rows of 32-bit pixels have no padding.
    const uint32_t value = m_bits[y * m_width + x];
    return Rgb{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

bool DrawPackedDib(const Canvas& canvas, const void* dib)
{
    const auto* header = static_cast<const BITMAPINFOHEADER*>(dib);
    const auto* bytes = static_cast<const uint8_t*>(dib);
    const int width = header->biWidth;
    const int height = header->biHeight;
    // StretchDIBits returns the number of scan lines, hence the comparison; biHeight must be
    // positive.
    return ::StretchDIBits(canvas.Dc(), 0, 0, width, height, 0, 0, width, height,
                           bytes + PackedDibTable(dib).bitsOffset, static_cast<const BITMAPINFO*>(dib),
                           DIB_RGB_COLORS, SRCCOPY) == height;
}

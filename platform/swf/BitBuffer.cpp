/*
 * Keeps one bitmap that can be reached two ways: GDI copies to and from it through m_bitmap, while
 * pixels are read and written directly through m_bits. Create sets handle, pointer, sizes and
 * rectangle together and Free clears them together, so a non-null m_bitmap means that the rest can
 * be used. Each GDI transfer selects the bitmap into a short-lived memory DC, and GdiFlush
 * separates GDI's batched work from direct pixel access.
 */
#include "BitBuffer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxBufferSide = 8192;

// A memory DC with the buffer's bitmap selected for the length of a blit.
class CSelectedBitmap {
public:
    explicit CSelectedBitmap(HBITMAP bitmap) : m_dc(CreateCompatibleDC(nullptr))
    {
        if (m_dc != nullptr)
            m_old = SelectObject(m_dc, bitmap);
    }
    ~CSelectedBitmap()
    {
        if (m_dc != nullptr) {
            // A bitmap cannot be deleted while a DC holds it, so the old object goes back before
            // the DC is destroyed.
            SelectObject(m_dc, m_old);
            DeleteDC(m_dc);
        }
    }
    CSelectedBitmap(const CSelectedBitmap&) = delete;
    CSelectedBitmap& operator=(const CSelectedBitmap&) = delete;
    HDC Dc() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
};

}  // namespace

bool CBitBuffer::Create(const RECT& rect)
{
    // Freeing first means that a refused rectangle leaves the buffer empty, not with its former
    // picture.
    Free();
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0 || width > kMaxBufferSide || height > kMaxBufferSide)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_bitmap == nullptr || bits == nullptr) {
        Free();
        return false;
    }
    m_bits = static_cast<uint32_t*>(bits);
    m_width = width;
    m_height = height;
    m_rect = rect;
    std::memset(m_bits, 0, size_t(width) * height * 4);
    return true;
}

bool CBitBuffer::CaptureScreen(int x, int y)
{
    if (!Valid())
        return false;
    HDC screen = GetDC(nullptr);
    if (screen == nullptr)
        return false;
    bool done = false;
    {
        CSelectedBitmap memory(m_bitmap);
        if (memory.Dc() != nullptr)
            done = BitBlt(memory.Dc(), 0, 0, m_width, m_height, screen, x, y, SRCCOPY) != FALSE;
    }
    ReleaseDC(nullptr, screen);
    // GDI may batch the copy, so it is flushed before anyone reads m_bits.
    GdiFlush();
    return done;
}

bool CBitBuffer::CopyTo(CBitBuffer& other) const
{
    if (!Valid() || !other.Valid())
        return false;
    GdiFlush();
    int width = std::min(m_width, other.m_width), height = std::min(m_height, other.m_height);
    // Each side steps by its own width: from a buffer 100 wide to one 60 wide, 60 pixels a row are
    // copied while the source advances by 100.
    for (int y = 0; y < height; ++y)
        std::memcpy(other.m_bits + size_t(y) * other.m_width, m_bits + size_t(y) * m_width, size_t(width) * 4);
    return true;
}

bool CBitBuffer::Blit(HDC dc, const RECT& part, int x, int y) const
{
    if (!Valid() || dc == nullptr)
        return false;
    GdiFlush();
    CSelectedBitmap memory(m_bitmap);
    if (memory.Dc() == nullptr)
        return false;
    return BitBlt(dc, x, y, part.right - part.left, part.bottom - part.top, memory.Dc(), part.left, part.top,
                  SRCCOPY) != FALSE;
}

void CBitBuffer::Free()
{
    if (m_bitmap != nullptr)
        DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_bits = nullptr;
    m_width = m_height = 0;
    m_rect = RECT{};
}

RasterTarget CBitBuffer::Target() const
{
    RasterTarget target;
    target.pixels = m_bits;
    target.width = m_width;
    target.height = m_height;
    // Counted in pixels, not bytes, as the rows have no padding.
    target.stride = m_width;
    target.clip = {0, 0, m_width, m_height};
    return target;
}

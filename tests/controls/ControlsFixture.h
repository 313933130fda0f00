// What the controls' tests share: a top window that reflects its children's
// owner-draw messages, the program's small-icon strip loaded for the test's
// lifetime, and pixels of a drawing read back from a memory picture.
#pragma once

#include "framework/framework.h"
#include "support/SharedBitmapSlot.h"

#include <windows.h>

#include <cstdint>
#include <vector>

// The parent of the controls under test; each test makes its own.
class CHostWnd : public CWnd
{
public:
    bool Make(int width, int height, DWORD style = WS_POPUP)
    {
        return CreateEx(0,
                        AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1))),
                        "Controls Test", style, 0, 0, width, height, nullptr, nullptr) != FALSE;
    }
    // A child control with the id a control attaches to.
    HWND Child(const char* windowClass, const char* text, DWORD style, int id, const RECT& r)
    {
        HWND child = ::CreateWindowExA(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                       r.right - r.left, r.bottom - r.top, m_hWnd,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        ::SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        return child;
    }
};

// Bitmap 125 of the program's resources in the shared strip's slot for the
// test's lifetime.
class SmallIconStrip : public SharedBitmapSlot
{
public:
    SmallIconStrip() : SharedBitmapSlot(2, 125) {}
};

// A 32-bit memory picture to draw into and read back.
class MemoryPicture
{
public:
    MemoryPicture(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = ::SelectObject(m_dc, m_bitmap);
    }
    ~MemoryPicture()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    MemoryPicture(const MemoryPicture&) = delete;
    MemoryPicture& operator=(const MemoryPicture&) = delete;

    HDC Dc() const { return m_dc; }
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        const uint32_t p = m_bits[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    void Fill(COLORREF colour)
    {
        RECT all{0, 0, m_width, m_height};
        HBRUSH brush = ::CreateSolidBrush(colour);
        ::FillRect(m_dc, &all, brush);
        ::DeleteObject(brush);
    }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    uint32_t* m_bits = nullptr;
};

// The colour of a pixel of a bitmap, read through a screen-compatible DC.
inline COLORREF BitmapPixel(HBITMAP bitmap, int x, int y)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return colour;
}

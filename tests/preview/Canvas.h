// A 32-bit top-down DIB section in a memory DC, for reading back what a
// painter drew, pixel by pixel.
#pragma once

#include "BmpFixture.h"

#include <windows.h>

class Canvas
{
public:
    Canvas(int width, int height, COLORREF fill);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_dc; }
    Rgb At(int x, int y) const;

private:
    int m_width;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    const uint32_t* m_bits = nullptr;
};

// Draws a packed DIB at natural size at (0, 0) with StretchDIBits.
bool DrawPackedDib(const Canvas& canvas, const void* dib);

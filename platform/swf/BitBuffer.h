// A 32-bit top-down DIB section that the engine draws into: created for a
// rectangle, filled from the screen, copied into another buffer and blitted
// to a window in parts.
#pragma once

#include "SwfRaster.h"

#include <windows.h>

#include <cstdint>

class CBitBuffer {
public:
    CBitBuffer() = default;
    ~CBitBuffer() { Free(); }
    CBitBuffer(const CBitBuffer&) = delete;
    CBitBuffer& operator=(const CBitBuffer&) = delete;

    // A buffer of the rectangle's size (its origin is remembered); false
    // for an empty rectangle, one over 8192 pixels a side, or no memory.
    bool Create(const RECT& rect);
    // The screen area of the buffer's size whose top-left corner is at
    // (x, y) in screen coordinates.
    bool CaptureScreen(int x, int y);
    // Copies what both buffers cover, corner to corner.
    bool CopyTo(CBitBuffer& other) const;
    // Blits part (in buffer pixels) to the device context at (x, y).
    bool Blit(HDC dc, const RECT& part, int x, int y) const;
    void Free();

    bool Valid() const { return m_bitmap != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const RECT& Rect() const { return m_rect; }
    uint32_t* Bits() const { return m_bits; }
    RasterTarget Target() const;

private:
    HBITMAP m_bitmap = nullptr;
    uint32_t* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
    RECT m_rect{};
};

/*
 * Turns screen pixels into a bitmap file, and provides a drawn icon strip and a message-pumping
 * wait for the windows being pictured. SaveScreen copies the screen into a 24-bit memory bitmap
 * and hands its bits to WriteBitmapFile, which lets BitmapFile build the file's bytes.
 * SettleWindows has to be called before the capture, on the thread that owns the windows, as it
 * dispatches only that thread's messages.
 */
#include "support/ScreenCapture.h"

#include "support/probe/ProbeFormat.h"

#include <cstdint>
#include <cstdio>
#include <vector>

bool WriteBitmapFile(const char* path, const BITMAPINFOHEADER& header, const void* bits)
{
    // A negative height, which marks a top-down picture, is refused too: the row count below and
    // the file's headers take it as positive.
    if (header.biWidth <= 0 || header.biHeight <= 0 || bits == nullptr)
        return false;
    const auto* first = static_cast<const std::uint8_t*>(bits);
    // bits must hold whole padded rows: a picture 5 pixels wide and 2 high is read as 2 times 16
    // bytes.
    const std::vector<std::uint8_t> rows(
        first, first + static_cast<std::size_t>(BitmapStride(header.biWidth)) * static_cast<std::size_t>(header.biHeight));
    const std::vector<std::uint8_t> file = BitmapFile(header.biWidth, header.biHeight, rows);
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr)
        return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first in the condition so that the file is closed even after a short write; it
    // can also report a failure to flush buffered data.
    return std::fclose(out) == 0 && written;
}
bool SaveScreen(const RECT& rect, const char* path)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, height, 1, 24};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    // bits stays null when the bitmap could not be made. GdiFlush has completed the batched copy
    // by now, so the pixels can be read straight from memory.
    const bool written = bits != nullptr && WriteBitmapFile(path, info.bmiHeader, bits);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return written;
}

void SettleWindows()
{
    for (int round = 0; round < 20; ++round) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(50);
    }
}

HBITMAP MakeStandInIconStrip()
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP strip = ::CreateCompatibleBitmap(screen, 1060, 15);
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(memory, strip);
    RECT all = {0, 0, 1060, 15};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // Makes 53 cells, each with a 16 by 11 block inside a white margin. Red rises by 140 modulo
    // 256 per cell and does not repeat within the strip; the third cell, at x = 40, gets red 24
    // and blue 120.
    for (int x = 0; x < 1060; x += 20) {
        RECT cell = {x + 2, 2, x + 18, 13};
        HBRUSH brush = ::CreateSolidBrush(RGB((x * 7) & 0xFF, 160, (x * 3) & 0xFF));
        ::FillRect(memory, &cell, brush);
        ::DeleteObject(brush);
    }
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    // The strip is no longer selected into any device context, and the caller has to delete it.
    return strip;
}

/*
 * Blits a screen rectangle into a memory bitmap, copies its pixels out, releases the GDI objects,
 * and only then builds and writes the file.
 */
#include "ScreenBitmap.h"

#include "support/probe/ProbeFormat.h"

#include <cstdio>

bool SaveScreenBitmap(const RECT& rect, const std::string& path)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return false;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A positive height makes the bitmap bottom-up: the first row in memory is the lowest line of
    // the picture.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint8_t> rows;
    if (bitmap != nullptr && bits != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        ::GdiFlush();
        const auto* first = static_cast<const std::uint8_t*>(bits);
        // The pixels belong to the bitmap and go with it, hence the copy. Rows are padded to four
        // bytes: 3 pixels take 12 bytes, not 9.
        rows.assign(first, first + static_cast<std::size_t>(BitmapStride(width)) * static_cast<std::size_t>(height));
        ::SelectObject(memory, old);
    }
    if (bitmap != nullptr)
        ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    if (rows.empty())
        return false;
    const std::vector<std::uint8_t> file = BitmapFile(width, height, rows);
    FILE* out = std::fopen(path.c_str(), "wb");
    bool written = out != nullptr && std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // Closing flushes buffered data, so its failure counts too; it comes first in the condition so
    // that a short write still closes the file.
    if (out != nullptr)
        written = std::fclose(out) == 0 && written;
    return written;
}

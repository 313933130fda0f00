#include "ScreenBitmap.h"

#include <cstdio>

namespace
{
void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
}

std::vector<uint8_t> BitmapFileBytes(int width, int height, const std::vector<uint8_t>& rows)
{
    std::vector<uint8_t> out;
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    // BITMAPFILEHEADER
    Put16(out, 0x4D42);   // "BM"
    Put32(out, offset + static_cast<uint32_t>(rows.size()));
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, offset);
    // BITMAPINFOHEADER
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);    // planes
    Put16(out, 24);   // bits per pixel
    Put32(out, 0);    // BI_RGB
    Put32(out, static_cast<uint32_t>(rows.size()));
    Put32(out, 2835);   // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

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
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool written = false;
    if (bitmap != nullptr && bits != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        ::GdiFlush();
        const size_t size = ((static_cast<size_t>(width) * 3 + 3) & ~size_t{3}) * static_cast<size_t>(height);
        const auto* first = static_cast<const uint8_t*>(bits);
        const std::vector<uint8_t> bytes = BitmapFileBytes(width, height, std::vector<uint8_t>(first, first + size));
        if (FILE* file = std::fopen(path.c_str(), "wb")) {
            written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
            written = std::fclose(file) == 0 && written;
        }
        ::SelectObject(memory, old);
    }
    if (bitmap != nullptr)
        ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return written;
}

/*
 * Builds the finished picture off screen and copies it to the target in one last blit. The mask
 * keeps the target's pixels where the bitmap is transparent, and its inverse keeps the bitmap's
 * pixels elsewhere. Each half is black where the other has its pixels, so an OR joins them.
 */
#include "app/base/TransparentBitmap.h"

#include <initializer_list>

void DrawTransparentBitmap(HDC target, HBITMAP bitmap, int x, int y, int width, int height, COLORREF transparent)
{
    if (target == nullptr || bitmap == nullptr || width <= 0 || height <= 0)
        return;
    HDC source = ::CreateCompatibleDC(target);
    HDC mask = ::CreateCompatibleDC(target);
    HDC inverse = ::CreateCompatibleDC(target);
    HDC work = ::CreateCompatibleDC(target);
    HBITMAP maskBits = ::CreateBitmap(width, height, 1, 1, nullptr);
    HBITMAP inverseBits = ::CreateBitmap(width, height, 1, 1, nullptr);
    // Made from the target, because a new memory DC holds a monochrome bitmap and would yield
    // another one.
    HBITMAP workBits = ::CreateCompatibleBitmap(target, width, height);
    // If one object could not be made, nothing is drawn, but the clean-up below still frees the
    // others.
    if (source != nullptr && mask != nullptr && inverse != nullptr && work != nullptr && maskBits != nullptr &&
        inverseBits != nullptr && workBits != nullptr) {
        // A bitmap can be selected into one DC at a time, so the caller must not have it selected
        // elsewhere.
        HGDIOBJ oldSource = ::SelectObject(source, bitmap);
        ::SetMapMode(source, ::GetMapMode(target));
        HGDIOBJ oldMask = ::SelectObject(mask, maskBits);
        HGDIOBJ oldInverse = ::SelectObject(inverse, inverseBits);
        HGDIOBJ oldWork = ::SelectObject(work, workBits);
        // The mask is 1 where the bitmap has the transparent colour.
        const COLORREF background = ::SetBkColor(source, transparent);
        ::BitBlt(mask, 0, 0, width, height, source, 0, 0, SRCCOPY);
        ::SetBkColor(source, background);
        ::BitBlt(inverse, 0, 0, width, height, mask, 0, 0, NOTSRCCOPY);
        // Colour conversions from the monochrome masks use black and white.
        ::SetBkColor(work, RGB(255, 255, 255));
        ::SetTextColor(work, RGB(0, 0, 0));
        ::SetBkColor(source, RGB(255, 255, 255));
        ::SetTextColor(source, RGB(0, 0, 0));
        ::BitBlt(work, 0, 0, width, height, target, x, y, SRCCOPY);
        ::BitBlt(work, 0, 0, width, height, mask, 0, 0, SRCAND);
        ::BitBlt(source, 0, 0, width, height, inverse, 0, 0, SRCAND);
        ::BitBlt(work, 0, 0, width, height, source, 0, 0, SRCPAINT);
        ::BitBlt(target, x, y, width, height, work, 0, 0, SRCCOPY);
        ::SelectObject(work, oldWork);
        ::SelectObject(inverse, oldInverse);
        ::SelectObject(mask, oldMask);
        ::SelectObject(source, oldSource);
    }
    // The old objects are back in their DCs by now; a bitmap still selected could not be deleted.
    for (HBITMAP b : {maskBits, inverseBits, workBits})
        if (b != nullptr)
            ::DeleteObject(b);
    for (HDC dc : {source, mask, inverse, work})
        if (dc != nullptr)
            ::DeleteDC(dc);
}

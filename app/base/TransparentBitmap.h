// Draws a bitmap leaving out one colour, by the usual mask technique. The
// bitmap's own transparent pixels are blackened on the way, so a caller
// loads the bitmap for the one call and deletes it afterwards.
#pragma once

#include <windows.h>

void DrawTransparentBitmap(HDC target, HBITMAP bitmap, int x, int y, int width, int height, COLORREF transparent);

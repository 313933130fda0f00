// The program's shared small-icon strip (bitmap 125): 20 x 15 pictures side
// by side, each addressed by its horizontal offset.
#pragma once

#include <windows.h>

constexpr int kSmallIconWidth = 20;
constexpr int kSmallIconHeight = 15;

// Copies the icon at offset to (x, y) of dc; nothing while the strip is not
// loaded.
void DrawSmallIcon(HDC dc, int x, int y, int offset);

// Pictures for the screenshot cases: the screen under a rectangle, or a
// memory picture, written as a 24-bit bitmap file that screenshot scripts
// turn into PNG.
#pragma once

#include <windows.h>

// The screen's pixels under rect; false when the file cannot be written.
bool SaveScreen(const RECT& rect, const char* path);
// A 24-bit bottom-up picture of header's size whose pixels are bits, its
// headers written field by field.
bool WriteBitmapFile(const char* path, const BITMAPINFOHEADER& header, const void* bits);
// Coloured 20-pixel cells on white in place of the program's 1060 by 15
// icon strip, so that every icon shows where it is drawn and which one it is.
HBITMAP MakeStandInIconStrip();
// Dispatches what is queued, twenty rounds 50 ms apart, so that windows on
// a real display have painted.
void SettleWindows();

// A part of the screen saved as a 24-bit .bmp file, its two headers written
// field by field, little-endian (qmxinterop's Picture reads it back).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// The file's bytes for a bottom-up 24-bit picture of width x height whose
// rows (each padded to four bytes, blue-green-red) are given.
std::vector<uint8_t> BitmapFileBytes(int width, int height, const std::vector<uint8_t>& rows);

// Copies the screen's rectangle and writes it to path; false on failure.
bool SaveScreenBitmap(const RECT& rect, const std::string& path);

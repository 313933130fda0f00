// A part of the screen saved as a 24-bit .bmp file (qmxprobe's layout,
// which qmxinterop's Picture reads back).
#pragma once

#include <windows.h>

#include <string>

// Copies the screen's rectangle and writes it to path; false on failure.
bool SaveScreenBitmap(const RECT& rect, const std::string& path);

// JPEG fixtures for the reader's tests: generated pictures compressed by the
// cjpeg of the same libjpeg-turbo build, and that build's djpeg as the
// control. Both tools are copied beside the test executable.
#pragma once

#include "support/TestFolder.h"

#include <cstdint>
#include <string>

// A picture of width x height with many colours (or grey levels): smooth
// ramps crossed by a fine pattern, so that quantisation has work to do.
std::string GeneratedNetpbm(uint32_t width, uint32_t height, bool grey);

// cjpeg over the picture with the given options; the JPEG file's bytes.
std::string CompressWithCjpeg(const TestFolder& folder, const std::string& netpbm,
                              const std::string& options);

// djpeg -colors 216 -bmp over the JPEG; the BMP file's bytes ("" on failure).
std::string DecodeWithDjpeg(const TestFolder& folder, const std::string& jpeg);

// The JFIF APP0 segment's density unit and densities rewritten in place.
void SetJfifDensity(std::string& jpeg, uint8_t unit, uint16_t x, uint16_t y);

struct FrameSize
{
    bool found = false;
    uint32_t width = 0;
    uint32_t height = 0;
};

// The size of the first frame header (SOFn), walking the marker segments the
// way a decoder does (bytes between segments skipped up to the next marker).
FrameSize FirstFrameSize(const std::string& jpeg);

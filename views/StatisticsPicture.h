// The picture behind the statistics text, as plain functions over its
// packed DIB (a bitmap resource): its key colour becomes the window's, and
// its lower-left 177 by 177 pixels are what the pane shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Blue 149, green 28, red 11, as a COLORREF (0x00BBGGRR): the pictures'
// background, which the pane turns into the window colour.
constexpr uint32_t kPictureKeyColour = 0x00951C0B;
constexpr int kPictureSide = 177;

// Replaces every colour-table entry of the key colour with the colour (a
// COLORREF); the number replaced, 0 also for bytes that are no valid DIB.
int ReplaceKeyColour(std::vector<uint8_t>& dib, uint32_t colour);

// The source rectangle of the pane's square in the DIB, in the coordinates
// StretchDIBits takes (from the lower left for bottom-up rows, from the top
// for top-down ones): the lower-left kPictureSide pixels each way, or all
// of a smaller picture.
// The DIB's colour table and pixels lie at these offsets of its bytes.
struct PictureSource
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    size_t tableOffset = 0;
    size_t tableEntries = 0;
    size_t bitsOffset = 0;
};
bool GetPictureSource(const std::vector<uint8_t>& dib, PictureSource& source);

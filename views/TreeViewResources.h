// The folder trees' drawing tools, one set for the program: the dotted pen
// of the branch lines, a white pen, the label brushes and a memory device
// context for the bitmaps. Made on first use and kept until the program
// ends, as every tree paints with the same ones.
#pragma once

#include <windows.h>

struct TreeDrawingTools
{
    HPEN dottedPen;        // style dot, 0xC0C0C0
    HPEN whitePen;
    HBRUSH whiteBrush;     // 0xFFFFFF
    HBRUSH greyBrush;      // 0x808080
    HBRUSH silverBrush;    // 0xC0C0C0
    HBRUSH highlightBrush; // the system highlight colour
    HBRUSH highlightFrame;
    HDC memory;            // for the expand boxes and the icon strip
};

const TreeDrawingTools& TreeTools();

// CSize: a SIZE with arithmetic.
#pragma once

#include "framework/Defs.h"

// Adds construction, comparison and arithmetic on both components to SIZE, with no fields of its
// own.
class CSize : public SIZE
{
public:
    CSize() { cx = 0; cy = 0; }
    CSize(int initCx, int initCy) { cx = initCx; cy = initCy; }
    CSize(SIZE s) { cx = s.cx; cy = s.cy; }

    void SetSize(int newCx, int newCy) { cx = newCx; cy = newCy; }

    bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(SIZE s) const { return !(*this == s); }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    // Negative results are kept: (3, 4) less (5, 1) gives (-2, 3).
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    CSize& operator+=(SIZE s) { cx += s.cx; cy += s.cy; return *this; }
    CSize& operator-=(SIZE s) { cx -= s.cx; cy -= s.cy; return *this; }
};

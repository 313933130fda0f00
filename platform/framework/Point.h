// CPoint: a POINT with arithmetic.
#pragma once

#include "framework/Defs.h"

class CSize;

// Adds no data to POINT, so a CPoint can be passed wherever a POINT is wanted.
class CPoint : public POINT
{
public:
    CPoint() { x = 0; y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT p) { x = p.x; y = p.y; }
    explicit CPoint(LPARAM packed)   // the coordinates of a mouse message
    {
        // The cast to short keeps the sign: a low word of 0xFFFF gives -1, not 65535, as when a
        // captured mouse is left of the client area.
        x = static_cast<short>(LOWORD(packed));
        y = static_cast<short>(HIWORD(packed));
    }

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void SetPoint(int newX, int newY) { x = newX; y = newY; }

    bool operator==(POINT p) const { return x == p.x && y == p.y; }
    bool operator!=(POINT p) const { return !(*this == p); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    CPoint operator-(POINT p) const { return CPoint(x - p.x, y - p.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint& operator+=(POINT p) { x += p.x; y += p.y; return *this; }
    CPoint& operator-=(POINT p) { x -= p.x; y -= p.y; return *this; }
};

/*
 * Computes normalised, intersected and united rectangles into the object itself.
 */
#include "framework/Rect.h"

#include <algorithm>

// Swaps each axis on its own, so (10, 0, 2, 5) becomes (2, 0, 10, 5).
void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

bool CRect::IntersectRect(const RECT* a, const RECT* b)
{
    CRect r(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom));
    // Rectangles that only touch have no overlap: 0..10 and 10..20 give left 10 and right 10,
    // which is empty.
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    *this = r;
    return true;
}

bool CRect::UnionRect(const RECT* a, const RECT* b)
{
    // Copies, so a or b may be this very rectangle.
    const CRect ra(a), rb(b);
    if (ra.IsRectEmpty() && rb.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    // An empty rectangle adds nothing to the union, whatever its position.
    if (ra.IsRectEmpty()) {
        *this = rb;
    } else if (rb.IsRectEmpty()) {
        *this = ra;
    } else {
        SetRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
                std::max(ra.bottom, rb.bottom));
    }
    return true;
}

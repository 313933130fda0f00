#include "views/FindView.h"

#include "framework/DC.h"

IMPLEMENT_DYNCREATE(CFindView, CView)

CFindView::CFindView() = default;

CFindView::~CFindView() = default;

void CFindView::OnDraw(CDC* dc)
{
    dc->TextOut(4, 4, CString("Finder: the zip files found"));
}

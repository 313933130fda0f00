#include "app/AppBarZLView.h"

#include "framework/DC.h"

IMPLEMENT_DYNCREATE(CAppBarZLView, CView)

CAppBarZLView::CAppBarZLView() = default;

CAppBarZLView::~CAppBarZLView() = default;

void CAppBarZLView::OnDraw(CDC* dc)
{
    dc->TextOut(4, 4, CString("Zip List: the listed zip files"));
}

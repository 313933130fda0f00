#include "views/ZipListView.h"

#include "framework/DC.h"

IMPLEMENT_DYNCREATE(CZipListView, CView)

CZipListView::CZipListView() = default;

CZipListView::~CZipListView() = default;

void CZipListView::OnDraw(CDC* dc)
{
    dc->TextOut(4, 4, CString("Vaz Evedudavi: the listed zip files"));
}

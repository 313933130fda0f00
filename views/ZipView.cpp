#include "views/ZipView.h"

#include "engine/archive/ZipDoc.h"

IMPLEMENT_DYNCREATE(CZipView, CView)

CZipView::CZipView() = default;

CZipView::~CZipView() = default;

CZipDoc* CZipView::GetDocument() const
{
    return dynamic_cast<CZipDoc*>(m_pDocument);
}

void CZipView::OnDraw(CDC* dc)
{
    CZipDoc* doc = GetDocument();
    dc->TextOut(4, 4, doc != nullptr ? doc->GetPathName() : CString("No archive"));
}

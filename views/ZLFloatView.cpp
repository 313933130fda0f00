/*
 * Sends ReleaseKeyTarget straight to the CCommonView version, bypassing CZipListView.
 */
#include "views/ZLFloatView.h"

IMPLEMENT_DYNCREATE(CZLFloatView, CZipListView)

CZLFloatView::CZLFloatView() = default;

CZLFloatView::~CZLFloatView() = default;

void CZLFloatView::ReleaseKeyTarget()
{
    CCommonView::ReleaseKeyTarget();
}

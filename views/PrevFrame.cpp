#include "views/PrevFrame.h"

#include "framework/View.h"

IMPLEMENT_DYNCREATE(CPrevFrame, CExplorerSubFrame)

CPrevFrame::CPrevFrame() = default;

CPrevFrame::~CPrevFrame() = default;

void CPrevFrame::SetViews(CView* const views[kViewCount])
{
    for (int i = 0; i < kViewCount; ++i)
        m_pViews[i] = views[i];
}

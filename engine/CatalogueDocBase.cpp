#include "CatalogueDocBase.h"

void CCatalogueDocBase::UpdateAllViews(CCatalogueView* sender, LPARAM hint, CObject* hintObject)
{
    // A view may detach itself while it is told; walk a copy.
    std::vector<CCatalogueView*> views = m_viewList;
    for (CCatalogueView* view : views)
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
}

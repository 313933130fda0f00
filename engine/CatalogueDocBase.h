// The part of the framework's CDocument that the catalogue uses: a view list
// and UpdateAllViews. Stands in for CDocument until that exists; CComputerDoc
// then derives from CDocument and this file goes.
#pragma once

#include "CatalogueView.h"

#include "framework/Object.h"

#include <vector>

class CCatalogueDocBase : public CObject
{
public:
    ~CCatalogueDocBase() override = default;

    // Calls OnUpdate of every view but the sender, in the order they came.
    void UpdateAllViews(CCatalogueView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    virtual BOOL OnNewDocument() { return TRUE; }
    virtual void SetTitle(const char* title) {}
    virtual void OnChangedViewList() {}

protected:
    std::vector<CCatalogueView*> m_viewList;
};

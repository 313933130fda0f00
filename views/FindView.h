// CFindView: the Finder's list of the zip files found; it asks for search
// criteria while the list document has none.
#pragma once

#include "views/ListView.h"

class CFindView : public CListView
{
    DECLARE_DYNCREATE(CFindView)
public:
    CFindView();
    ~CFindView() override;

    const char* GetEmptyText() override;

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
};

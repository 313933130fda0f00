// The docked Vaz Evedudavi list's view. A stand-in until the list views
// are written.
#pragma once

#include "framework/View.h"

class CZipListView : public CView
{
    DECLARE_DYNCREATE(CZipListView)
public:
    CZipListView();
    ~CZipListView() override;
    void OnDraw(CDC* dc) override;
};

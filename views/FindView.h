// The Finder's list of found zip files. A stand-in until the list views
// are written.
#pragma once

#include "framework/View.h"

class CFindView : public CView
{
    DECLARE_DYNCREATE(CFindView)
public:
    CFindView();
    ~CFindView() override;
    void OnDraw(CDC* dc) override;
};

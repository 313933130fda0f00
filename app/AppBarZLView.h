// The app bar's list view. A stand-in until the Zip List bar is written.
#pragma once

#include "framework/View.h"

class CAppBarZLView : public CView
{
    DECLARE_DYNCREATE(CAppBarZLView)
public:
    CAppBarZLView();
    ~CAppBarZLView() override;
    void OnDraw(CDC* dc) override;
};

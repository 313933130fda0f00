// CZLFloatView: the Vaz Evedudavi list as shown inside other windows (a
// list frame, an Explorer or Navigator window, the app bar). It takes no
// part in the docking frame's key target: a press clears it.
#pragma once

#include "views/ZipListView.h"

class CZLFloatView : public CZipListView
{
    DECLARE_DYNCREATE(CZLFloatView)
public:
    CZLFloatView();
    ~CZLFloatView() override;

    void ReleaseKeyTarget() override;
};

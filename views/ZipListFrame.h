// The docked Vaz Evedudavi list's frame: a child of the docking frame over
// the list document. A stand-in until the list frames are written.
#pragma once

#include "framework/FrameWnd.h"

class CZipListFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CZipListFrame)
public:
    CZipListFrame();
    ~CZipListFrame() override;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCTA cs);
    void OnDestroy();
};

// The docked Vaz Evedudavi frame, through which the main frame and the
// application object build and clear the list; nullptr when there is none.
extern CZipListFrame* g_pZipListFrame;

// An archive window: an MDI child of the main frame over one archive
// document. A stand-in until its sub-frames are written.
#pragma once

#include "framework/MDIChildWnd.h"

class CZipFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CZipFrame)
public:
    CZipFrame();
    ~CZipFrame() override;
};

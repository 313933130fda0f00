// A Finder window: an MDI child of the main frame over a list document.
// A stand-in until the Finder is written.
#pragma once

#include "framework/MDIChildWnd.h"

class CFindFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CFindFrame)
public:
    CFindFrame();
    ~CFindFrame() override;
};

// The control panel window (and the base of the splash). A stand-in until
// the SWF host windows are written: a top-level frame with the program's
// caption, created hidden.
#pragma once

#include "framework/FrameWnd.h"

class CFlashFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CFlashFrame)
public:
    CFlashFrame();
    ~CFlashFrame() override;

    // Creates the window hidden, placed at the settings record's stored
    // position or centred when both its coordinates are 0.
    virtual BOOL Create();
    // Moves the window to the settings record's stored position (centred
    // when both are 0).
    void PlaceWindow();

protected:
    void PostNcDestroy() override;
};

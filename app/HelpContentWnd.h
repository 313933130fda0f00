// The help viewer's content pane: a child of the help frame that plays the
// help movie file beside the program, one topic per frame label, and
// reports each topic it reaches back to the frame's history.
#pragma once

#include "app/FlashWnd.h"

class CFlashHelpFrame;

class CHelpContentWnd : public CFlashWnd
{
public:
    CHelpContentWnd();
    ~CHelpContentWnd() override;

    using CFlashWnd::Create;
    virtual BOOL Create(CFlashHelpFrame* frame);
    void SetShape(int a);

    CFlashHelpFrame* m_pFrame = nullptr;
    HRGN m_hRegion = nullptr;  // the system's once set

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnFSCommand(WPARAM wParam, LPARAM lParam);
};

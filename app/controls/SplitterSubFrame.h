// CSplitterSubFrame: a frame that lives as a child window inside a
// splitter pane (the Explorer windows' sub-frames, the preview frame). It
// has no menu, icon or accelerators and draws nothing itself; the
// subclasses fill it.
#pragma once

#include "framework/FrameWnd.h"

class CSplitterSubFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CSplitterSubFrame)
public:
    // A child window of parent whose window id is resourceId, with an empty title.
    BOOL LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context = nullptr) override;
    // Stores the title and creates the window with exactly these values.
    virtual BOOL CreateSubFrame(const char* className, const char* title, DWORD style, const RECT& rect,
                                CWnd* parent, UINT id, DWORD exStyle, CCreateContext* context);
};

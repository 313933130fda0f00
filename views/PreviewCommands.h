// The commands the preview views send their frames: the frame owns the
// tool bar, the full-screen mode and the slide show they stand for.
#pragma once

#include "framework/FrameWnd.h"

constexpr UINT ID_UPDATE_PREVIEW = 33095;   // show the item again
constexpr UINT ID_FULL_SCREEN = 33097;
constexpr UINT ID_SLIDE_SHOW = 33098;       // start or stop
constexpr UINT ID_NEXT_SLIDE = 33222;

// A view outside a frame (a test's bare window) sends nothing.
inline void SendToParentFrame(const CWnd& view, UINT command)
{
    if (CFrameWnd* frame = view.GetParentFrame(); frame != nullptr)
        frame->SendMessage(WM_COMMAND, command);
}

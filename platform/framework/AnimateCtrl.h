// CAnimateCtrl: an animation control playing an AVI clip (uncompressed or
// RLE8, no sound) from a resource of type "AVI" or a file.
#pragma once

#include "framework/Wnd.h"

#include <commctrl.h>

class CAnimateCtrl : public CWnd
{
    DECLARE_DYNAMIC(CAnimateCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(ANIMATE_CLASSA, nullptr, style, rect, parent, id);
    }
    // The clip from the resource module's "AVI" resource id, or from a file.
    BOOL Open(UINT id);
    BOOL Open(const char* fileName)
    {
        return static_cast<BOOL>(SendMessage(ACM_OPENA, 0, reinterpret_cast<LPARAM>(fileName)));
    }
    // Frames from..to (-1: the last), repeat times (-1: for ever).
    BOOL Play(UINT from, UINT to, UINT repeat)
    {
        return static_cast<BOOL>(SendMessage(ACM_PLAY, repeat, MAKELONG(from, to)));
    }
    BOOL Stop() { return static_cast<BOOL>(SendMessage(ACM_STOP)); }
    BOOL Close() { return static_cast<BOOL>(SendMessage(ACM_OPENA, 0, 0)); }
    BOOL Seek(UINT frame) { return Play(frame, frame, 1); }
};

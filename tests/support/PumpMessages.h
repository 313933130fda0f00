// Handles the messages waiting on this thread now, so that posted messages
// (activations, commands, the views' own posts) arrive before a test looks.
#pragma once

#include <windows.h>

inline void PumpWaitingMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

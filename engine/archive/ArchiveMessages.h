// The message the archive document sends the windows that show it. It is
// declared here, below the windows, because the engine sends it; the
// program's full list of messages (app/base/ProgramMessages.h) takes it from
// here.
#pragma once

#include <windows.h>

// The caption text in lParam (a null-terminated text the receiver copies),
// to the owner window of each view of the document.
constexpr UINT WM_CAPTIONTEXT = WM_USER + 24;

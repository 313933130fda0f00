// The program's message boxes. They pass through the prompt seam (a test or
// the console driver answers them) with the application's title as caption.
#pragma once

#include "framework/Defs.h"

// The owner is the active window of this thread, else the main window.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
// The text is the string resource idPrompt.
int AfxMessageBox(UINT idPrompt, UINT type = MB_OK, UINT helpId = UINT(-1));

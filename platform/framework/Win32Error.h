// Win32 error codes turned into text, in one place for the whole framework.
#pragma once

#include <windows.h>
#include <string>

// The system's message for a GetLastError() code, without the trailing line
// break; "Error N" when the system has no text for it.
std::string Win32ErrorText(DWORD error);

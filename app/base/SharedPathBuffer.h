// The program's shared 260-character path buffer: the application object
// builds file paths, scanner parameters and path lists in it, and the option
// table leaves the value name it chose there. Its users never overlap.
#pragma once

#include <windows.h>

extern char g_szSharedPath[MAX_PATH];

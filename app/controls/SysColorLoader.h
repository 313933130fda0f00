// The one function of the tool bars' bitmap loaders that the bitmap buttons
// use. It is defined beside the tool bars' own pictures; a file that needs
// more of those loaders includes their header instead.
#pragma once

#include <windows.h>

// A new bitmap compatible with the screen from a 16-colour bitmap resource
// of module, its black, greys and white turned into the current system
// colours (with white, every mapped colour but black into white); null
// when the resource is missing or not such a bitmap.
HBITMAP LoadSysColorBitmap(HINSTANCE module, const char* resource, BOOL white);

// The module whose resources (strings, dialogs, menus) the framework loads.
#pragma once

#include "framework/Defs.h"

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);

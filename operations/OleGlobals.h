// The application's drop target and data object for menu commands and the
// shell's requests (the views' own drop targets are theirs). The
// application's brackets make and release them; null between.
#pragma once

#include <ole2.h>

class CDropTarget;

extern CDropTarget* g_pDropTarget;
extern IDataObject* g_pDataObject;

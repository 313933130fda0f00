/*
 * Defines both shared OLE pointers, which are null at startup.
 */
#include "operations/OleGlobals.h"

CDropTarget* g_pDropTarget = nullptr;
IDataObject* g_pDataObject = nullptr;

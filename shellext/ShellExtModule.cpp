/*
 * Holds the instance handle and the live object count behind small accessor functions.
 */
#include "shellext/ShellExtModule.h"

namespace
{
HINSTANCE g_hInstance = nullptr;
LONG g_cObjects = 0;
}

HINSTANCE ModuleInstance()
{
    return g_hInstance;
}

void SetModuleInstance(HINSTANCE instance)
{
    g_hInstance = instance;
}

void ModuleObjectCreated()
{
    ::InterlockedIncrement(&g_cObjects);
}

void ModuleObjectDestroyed()
{
    ::InterlockedDecrement(&g_cObjects);
}

LONG ModuleObjectCount()
{
    // Exchanging 0 for 0 leaves the count unchanged and serves as an atomic read.
    return ::InterlockedCompareExchange(&g_cObjects, 0, 0);
}

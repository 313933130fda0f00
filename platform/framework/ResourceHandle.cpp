/*
 * Keeps one process-wide module handle, atomic across threads; null stands for the executable's
 * own module.
 */
#include "framework/ResourceHandle.h"

#include <atomic>

namespace
{
std::atomic<HINSTANCE> g_resourceModule{nullptr};
}

HINSTANCE AfxGetResourceHandle()
{
    HINSTANCE module = g_resourceModule.load();
    return module != nullptr ? module : GetModuleHandleA(nullptr);
}

void AfxSetResourceHandle(HINSTANCE module)
{
    g_resourceModule.store(module);
}

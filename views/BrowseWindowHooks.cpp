/*
 * Keeps one process-wide set of hooks, replaced as a whole, and answers the "Reuse windows" switch
 * from them, falling back to a local flag that starts TRUE.
 */
#include "views/BrowseWindowHooks.h"

#include <utility>

namespace
{
BrowseWindowHooks g_hooks;
BOOL g_bReuseWindows = TRUE;
}

BrowseWindowHooks SetBrowseWindowHooks(BrowseWindowHooks hooks)
{
    return std::exchange(g_hooks, std::move(hooks));
}

const BrowseWindowHooks& GetBrowseWindowHooks()
{
    return g_hooks;
}

BOOL BrowseReuseWindows()
{
    return g_hooks.reuseWindows ? g_hooks.reuseWindows() : g_bReuseWindows;
}

void SetBrowseReuseWindows(BOOL on)
{
    if (g_hooks.setReuseWindows)
        g_hooks.setReuseWindows(on);
    else
        g_bReuseWindows = on;
}

/*
 * Keeps one set of hooks, built on first use, which a caller swaps whole for its own.
 */
#include "app/MainFrameHooks.h"

#include <utility>

namespace
{
MainFrameHooks& Hooks()
{
    static MainFrameHooks hooks;
    return hooks;
}
}

MainFrameHooks SetMainFrameHooks(MainFrameHooks hooks)
{
    std::swap(Hooks(), hooks);
    return hooks;
}

const MainFrameHooks& GetMainFrameHooks()
{
    return Hooks();
}

/*
 * Keeps one process-wide set of hooks, created empty on first use, swapped whole and read by
 * reference.
 */
#include "app/controls/SplitFrameHooks.h"

#include <utility>

namespace
{
SplitFrameHooks& Installed()
{
    static SplitFrameHooks hooks;
    return hooks;
}
}

SplitFrameHooks SetSplitFrameHooks(SplitFrameHooks hooks)
{
    return std::exchange(Installed(), std::move(hooks));
}

const SplitFrameHooks& GetSplitFrameHooks()
{
    return Installed();
}

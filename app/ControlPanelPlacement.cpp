/*
 * Holds one process-wide callback that receives the control panel's position; without one, a
 * placement request does nothing.
 */
#include "app/ControlPanelPlacement.h"

#include <utility>

namespace
{
ControlPanelPlacer g_placer;
}

ControlPanelPlacer SetControlPanelPlacer(ControlPanelPlacer placer)
{
    return std::exchange(g_placer, std::move(placer));
}

void PlaceControlPanel(int left, int top)
{
    if (g_placer)
        g_placer(left, top);
}

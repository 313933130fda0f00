// Where "/c" puts the control panel: at the position the settings record
// keeps, or centred on the screen when both coordinates are 0. The control
// panel's window installs the placer; until then a "/c" start moves nothing.
#pragma once

#include <functional>

using ControlPanelPlacer = std::function<void(int left, int top)>;

// Installs the placer (empty: none); returns the one it replaces.
ControlPanelPlacer SetControlPanelPlacer(ControlPanelPlacer placer);
void PlaceControlPanel(int left, int top);

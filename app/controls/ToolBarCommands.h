// Commands the tool-bar family itself knows: the right-click menu's item,
// and the press-and-hold buttons of the Explorer and Navigator bars with the
// items of the preview placement menu.
#pragma once

#include <windows.h>

constexpr UINT ID_WHAT_IS_THIS = 113;        // the frames treat it as an empty command
constexpr UINT ID_PREVIEW_BESIDE = 33068;
constexpr UINT ID_PREVIEW_BELOW = 33069;
constexpr UINT ID_NO_PREVIEW = 33070;
constexpr UINT ID_PREVIEW_TOGGLE = 33096;
constexpr UINT ID_BROWSE_FORWARD = 33189;
constexpr UINT ID_BROWSE_BACK = 33190;
constexpr UINT ID_STATISTICS_ONLY = 33191;

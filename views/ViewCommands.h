// The command ids the common view base handles or sends.
#pragma once

#include <windows.h>

constexpr UINT ID_VIEW_OPEN = 103;
constexpr UINT ID_VIEW_DELETE = 104;
constexpr UINT ID_VIEW_CLEAR = 57672;          // the Delete key's accelerator
constexpr UINT ID_VIEW_ZIP_HERE = 33035;
constexpr UINT ID_VIEW_ZIP_GUIDE = 33036;
constexpr UINT ID_VIEW_EXTRACT_HERE = 33037;
constexpr UINT ID_VIEW_EXTRACT_SUBFOLDER = 33038;
constexpr UINT ID_VIEW_EXTRACT_GUIDE = 33039;
// Sent to the top-level frame by the views, without a menu.
constexpr UINT ID_INITIATE_PREVIEW = 33071;    // posted after a selection change
constexpr UINT ID_CLEAR_PREVIEW = 33100;

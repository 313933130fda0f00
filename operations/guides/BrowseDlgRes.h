// Resource ids of the browse dialogs (plain defines: the resource script
// includes them). The step items (help 124, Back 1050, Next 1051, picture
// 1058, Cancel 1071) are in GuideStepRes.h.
#pragma once

#include "operations/guides/GuideStepRes.h"

#define IDD_OPEN_ZIP        387
#define IDD_BROWSE_FOLDER   399

#define IDC_BROWSE_ADD_LIST   1003
#define IDC_BROWSE_COMBO      1027
#define IDC_BROWSE_UP         1052
#define IDC_BROWSE_NEW_FOLDER 1053
#define IDC_BROWSE_LIST       1054
#define IDC_BROWSE_NAME       1055

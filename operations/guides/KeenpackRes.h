// Resource ids of the Keenpack dialogs (plain defines: the resource script
// includes them). The step items are in GuideStepRes.h, the browse items in
// BrowseDlgRes.h.
#pragma once

#include "operations/guides/BrowseDlgRes.h"

#define IDD_KEENPACK_UPDATE 522
#define IDD_KEENPACK_GUIDE  528
#define IDD_KEENPACK_NOTICE 546

// The guide's buttons.
#define IDC_KEENPACK_REFRESH      1103
#define IDC_KEENPACK_UPDATE       1104
#define IDC_KEENPACK_REBUILD      1105
#define IDC_KEENPACK_MORE_OPTIONS 1044

// The guide's six count lines, in status order 0, 4, 1, 2, 6, 3.
#define IDC_KEENPACK_CHANGED    105
#define IDC_KEENPACK_NEW        112
#define IDC_KEENPACK_UNCHANGED  1107
#define IDC_KEENPACK_ORPHANED   108
#define IDC_KEENPACK_NO_DATA    110
#define IDC_KEENPACK_OLD        109

// Labels of the lines that can be hidden, and the status icons.
#define IDC_KEENPACK_ORPHANED_LABEL 1064
#define IDC_KEENPACK_OLD_LABEL      1065
#define IDC_KEENPACK_NO_DATA_LABEL  1066
#define IDC_KEENPACK_UNCHANGED_ICON 532
#define IDC_KEENPACK_NEW_ICON       534
#define IDC_KEENPACK_CHANGED_ICON   535
#define IDC_KEENPACK_ORPHANED_ICON  536
#define IDC_KEENPACK_OLD_ICON       537

// The hint and the two texts shown in its stead.
#define IDC_KEENPACK_HINT       1109
#define IDC_KEENPACK_UP_TO_DATE 1108
#define IDC_KEENPACK_NOT_OURS   1112

// The notice: its group box (first text) and its text (second text).
#define IDC_KEENPACK_NOTICE_GROUP 109
#define IDC_KEENPACK_NOTICE_TEXT  1045

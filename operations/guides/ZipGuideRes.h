// Resource ids of the Zip Guide's dialogs (plain defines: the resource
// script includes them). The step items are in GuideStepRes.h, the browse
// items in BrowseDlgRes.h and the progress items in ProgressBaseDlgRes.h.
#pragma once

#include "operations/guides/BrowseDlgRes.h"

#define IDD_ZIP_STEP1       1537
#define IDD_ZIP_STEP2       388
#define IDD_ZIP_DESTINATION 313
#define IDD_ZIP_STEP3       315
#define IDD_ZIP_PROGRESS    365
#define IDD_ZIP_NAME        600

#define IDC_ZIP_DESTINATION_TEXT 105
#define IDC_ZIP_MORE_OPTIONS     1044
#define IDC_ZIP_TARGET           1059
#define IDC_ZIP_BROWSE           1074
#define IDC_ZIP_FILES            1083
#define IDC_ZIP_ENCRYPT_PICTURE  1089
#define IDC_ZIP_ENCRYPT_TEXT     1093
#define IDC_ZIP_KEENPACK_ICON    1110

// Resource ids of "Replace Confirmation" (plain defines: the resource script includes them).
#pragma once

#define IDD_REPLACE_CONFIRM    446
#define IDC_REPLACE_NO         1095
#define IDC_REPLACE_YES_TO_ALL 1084
#define IDI_REPLACE            629
#define IDC_REPLACE_EXISTING   109
#define IDC_REPLACE_NEW        1045

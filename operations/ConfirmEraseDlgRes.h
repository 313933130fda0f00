// Resource ids of "Confirm disk erase" (plain defines: the resource script includes them).
#pragma once

#define IDD_CONFIRM_ERASE      500
#define IDC_ERASE_YES          1098
#define IDC_ERASE_NO           1099
#define IDC_ERASE_SHOW_WARNING 1003

// Resource ids of "Tip of the Day" (plain defines: the resource script includes them).
#pragma once

#define IDD_TIP_OF_THE_DAY    103
#define IDC_TIP_FRAME         1000
#define IDC_TIP_TEXT          1004
#define IDC_TIP_SHOW_ON_START 1001
#define IDC_TIP_NEXT          1002
#define IDB_TIP_LIGHTBULB     102
#define IDS_TIP_DID_YOU_KNOW  106
#define IDS_TIP_FILE_MISSING  107
#define IDS_TIP_FILE_TROUBLE  108

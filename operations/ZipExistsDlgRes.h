// Resource ids of the two "Zip file exists" prompts (plain defines: the resource script includes them).
#pragma once

#define IDD_ZIP_EXISTS_DISK      501
#define IDD_ZIP_EXISTS           550
#define IDC_ZIP_EXISTS_UPDATE    1096
#define IDC_ZIP_EXISTS_REPLACE   1097
#define IDC_ZIP_EXISTS_ERASE     1100
#define IDC_ZIP_EXISTS_NO_PROMPT 1003

// Resource ids of the two password prompts (plain defines: the resource script includes them).
#pragma once

#define IDD_UNZIP_PASSWORD  503
#define IDD_ZIP_PASSWORD    492
#define IDC_PASSWORD_MASKED 105
#define IDC_PASSWORD_PLAIN  112
#define IDC_PASSWORD_HIDE   1003

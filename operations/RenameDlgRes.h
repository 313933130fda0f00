// Resource ids of the rename prompt (plain defines: the resource script includes them).
#pragma once

#define IDD_RENAME      304
#define IDC_RENAME_NAME 1043

// Resource ids of the disk prompts (plain defines: the resource script includes them).
#pragma once

#define IDD_INSERT_DISK       499
#define IDD_DISK_FULL         502
#define IDD_READ_DISK         504
#define IDD_UPDATE_DISK       538
#define IDC_DISK_PROMPT_TEXT  109
#define IDC_DISK_PROMPT_ERASE 1100

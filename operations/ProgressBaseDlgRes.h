// Resource ids of the progress dialogs' items (plain defines: the resource script includes them).
#pragma once

#define IDC_PROGRESS_STATUS1   102
#define IDC_PROGRESS_STATUS2   103
#define IDC_PROGRESS_BAR       104
#define IDC_PROGRESS_TIME_LEFT 105
#define IDC_PROGRESS_ANIMATION 106
#define IDC_PROGRESS_HELP      124
#define IDR_AVI_EXTRACT        593

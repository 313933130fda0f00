// Items every guide step's template shares, and the step end codes (plain
// defines: the resource script includes them).
#pragma once

#define IDC_STEP_HELP    124
#define IDC_STEP_BACK    1050
#define IDC_STEP_NEXT    1051
#define IDC_STEP_PICTURE 1058
#define IDC_STEP_CANCEL  1071

// End codes besides the framework's 2 (Escape, the close box): 1050 back
// to the previous step, 102 the operation is done, 1071 cancelled.
#define STEP_BACK      1050
#define STEP_DONE      102
#define STEP_CANCELLED 1071

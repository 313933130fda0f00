// Ids of the dialog tests' resources.
#pragma once

#define IDD_ALL 100
#define IDD_INNER 101
#define IDD_HIDDEN 102
#define IDD_OWNERDRAW 103
#define IDD_PAGE_NAME 110
#define IDD_PAGE_CHECK 111
#define IDR_CLIP 200

#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_CHECK 1003
// DDX_Radio counts from this button, so an m_radio of 2 means IDC_RADIO3.
#define IDC_RADIO1 1004
#define IDC_RADIO2 1005
#define IDC_RADIO3 1006
#define IDC_COMBO 1007
#define IDC_COMBOTEXT 1008
#define IDC_LIST 1009
#define IDC_PROGRESS 1010
#define IDC_ANIMATE 1011
#define IDC_SPIN 1012
#define IDC_LABEL 1013
#define IDC_NESTED 1014
#define IDC_BITMAP 1015
// Also the code the dialog ends with; the modal test expects it as a literal 1050.
#define IDC_BACK 1050

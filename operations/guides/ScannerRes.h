// Resource ids of the virus-scan dialogs, the "Virus Scanner" page and the
// "Scanning...." dialog (plain defines: the resource script includes them).
#pragma once

#define IDD_SCAN_PROGRESS          191
#define IDD_VIRUS_PAGE             609
#define IDD_VIRUS_SCAN_PROGRESS    616
#define IDD_VIRUS_SCAN             627
#define IDB_SCAN_FINDER            198
#define IDB_SCAN_FAVORITES         197

// "Scanning....": the animation's frame.
#define IDC_SCAN_ANIMATION         109

// "Virus Scanner" page.
#define IDC_VIRUS_MINIMIZE         1003
#define IDC_VIRUS_PROGRAM          1027
#define IDC_VIRUS_OPTIONS          105
#define IDC_VIRUS_FIND             1115
#define IDC_VIRUS_BROWSE           1074

// "Virus Scan" ("Files to scan ?") and "Virus Scan Progress".
#define IDC_VIRUS_PICTURE          1058
#define IDC_VIRUS_SCAN_ALL         1015
#define IDC_VIRUS_SCAN_SELECTED    1016
#define IDC_VIRUS_SCAN_EXECUTABLES 1017
#define IDC_VIRUS_START            1051
#define IDC_VIRUS_CANCEL           1071
#define IDC_VIRUS_DONE_TEXT        1045
#define IDC_VIRUS_NOTHING_TEXT     1121
// Why the scan did not run: an extraction that failed or a scanner that
// could not start.
#define IDC_VIRUS_ERROR_TEXT       1122

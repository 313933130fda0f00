// Resource ids of the option sheets and their pages (plain defines: the
// resource script includes them). The pages share control numbers, so each
// page names its own.
#pragma once

// The sheets' caption: the application's title.
#define IDS_OPTIONS_CAPTION 57344
// The number MFC gives the Apply button of a property sheet (ID_APPLY_NOW, hex 3021), so it must
// not be renumbered with the pages' own controls.
#define IDC_SHEET_APPLY     12321

// These are dialog template numbers, one for each page. Their order here has no effect on the
// sheet, where the order of the AddPage calls decides.
#define IDD_OPTIONS_GENERAL        398
#define IDD_OPTIONS_EXPLORER       709
#define IDD_OPTIONS_NAVIGATOR      708
#define IDD_OPTIONS_ZIP_WINDOWS    710
#define IDD_OPTIONS_KEENPACK       547
#define IDD_OPTIONS_ZIP            157
#define IDD_OPTIONS_UNZIP          379
#define IDD_OPTIONS_ZIP_FOLDERS    395
#define IDD_OPTIONS_UNZIP_FOLDERS  392
#define IDD_OPTIONS_ENCRYPTION     394
#define IDD_OPTIONS_CONFIRMATIONS  163
#define IDD_OPTIONS_DESKTOP        715
#define IDD_OPTIONS_DESKTOP_UNUSED 618
#define IDD_OPTIONS_BROWSER        625

// "General"
#define IDC_GENERAL_TITLE_PANEL   1116
// Control numbers need to be unique only within one template, since a lookup by number searches
// the children of one window.
#define IDC_GENERAL_REUSE         1117
#define IDC_GENERAL_CLOSE_TRAY    1118
#define IDC_GENERAL_TIP           1119
#define IDC_GENERAL_TRAY          132
#define IDC_GENERAL_OPEN_ZIP_IN   1127
#define IDC_GENERAL_TRAY_OPENS    1028

// "Explorer Panels", "Navigator Panels", "Zip Windows"
#define IDC_PANELS_ACTION_BAR     1027
// One set of numbers serves all three panels pages, so changing one affects each template that
// uses it.
#define IDC_PANELS_PREVIEW        1076
#define IDC_PANELS_NAVIGATION_BAR 130
#define IDC_PANELS_ACTION_LABEL   109
// 1003 is also the number of a control on the Keenpack, zip, unzip, encryption, desktop and
// browser pages. A lookup therefore has to start from the page's own window.
#define IDC_PANELS_TREE           1003
#define IDC_PANELS_STATS_ONLY     117
#define IDC_PANELS_SAVE_ON_EXIT   129

// "Keenpack"
#define IDC_KPOPTIONS_UNCHANGED     1003
#define IDC_KPOPTIONS_CHANGED       117
#define IDC_KPOPTIONS_NEW           1018
#define IDC_KPOPTIONS_ORPHANED      132
#define IDC_KPOPTIONS_ABANDONED     128
#define IDC_KPOPTIONS_NON_KEENPACK  129
#define IDC_KPOPTIONS_KEEP_OLD      131
#define IDC_KPOPTIONS_KEEP_ORPHANS  119
#define IDC_KPOPTIONS_REMOVE_OLD    1079
#define IDC_KPOPTIONS_REMOVE_ORPHANS 1077
#define IDC_KPOPTIONS_ADVANCED      1078
// 105 is an edition limit here, but the folder edit and the masked password control on other
// pages.
#define IDC_KPOPTIONS_EDITION_LIMIT 105

// "Zip Options"
#define IDC_ZIPOPT_KEEP_TREE      1003
#define IDC_ZIPOPT_SUBFOLDERS     117
#define IDC_ZIPOPT_FOLDER_ENTRIES 1018
#define IDC_ZIPOPT_NO_REPLACE     132
#define IDC_ZIPOPT_BEEP           128
#define IDC_ZIPOPT_OPEN_ZIP       129
#define IDC_ZIPOPT_CONFIRM_ERASE  131
// 1027 is the action bar combo on the panels pages and the operation combo on the unzip page.
// Using the wrong name still compiles and finds a control, so the prefix must match the page.
#define IDC_ZIPOPT_JOB_KIND       1027
#define IDC_ZIPOPT_LEVEL          130
#define IDC_ZIPOPT_DATE           1076
#define IDC_ZIPOPT_PATH_MODE      1080
#define IDC_ZIPOPT_KEENPACK       1106
#define IDC_ZIPOPT_KEENPACK_LABEL 109

// "UnZip Options"
#define IDC_UNZIPOPT_REBUILD_TREE 1003
#define IDC_UNZIPOPT_SUBFOLDERS   117
#define IDC_UNZIPOPT_CONVERT_EOL  132
#define IDC_UNZIPOPT_BEEP         128
#define IDC_UNZIPOPT_OPEN_FOLDER  129
#define IDC_UNZIPOPT_OPERATION    1027

// "Zip Folders", "UnZip Folders", "Internet Browser Support"
#define IDC_FOLDER_EDIT   105
// Shared by the three folder pages, which can therefore use the same code for the edit and its
// button.
#define IDC_FOLDER_BROWSE 1081

// "Encryption"
#define IDC_ENCRYPT_USE_PASSWORD 1003
#define IDC_ENCRYPT_HIDE         117
#define IDC_ENCRYPT_MASKED       105
#define IDC_ENCRYPT_PLAIN        112

// "Confirmations"
#define IDC_CONFIRM_FILE_REPLACE 1018
#define IDC_CONFIRM_SYSTEM_FILES 132

// "Desktop options"
#define IDC_DESKTOP_DEFAULT_TOOL 1003
#define IDC_DESKTOP_ICON         117
#define IDC_DESKTOP_START_MENU   1018
#define IDC_DESKTOP_PROMPT       132
#define IDC_DESKTOP_SHELL_EXT    128

// "Internet Browser Support"
#define IDC_BROWSER_ENABLED      1003
// The order here differs from ProgramOptionValues::browser, where open is index 1, open folder 2
// and move 3. The index of a stored flag can't be taken from a control's position in this list.
#define IDC_BROWSER_MOVE         117
#define IDC_BROWSER_OPEN         1018
#define IDC_BROWSER_OPEN_FOLDER  132
#define IDC_BROWSER_OPEN_IN      1027

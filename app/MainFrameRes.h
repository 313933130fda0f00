// The main frame's commands and resources: its menu, its accelerator table
// (IDR_MAINFRAME) and the three action tool bars; the resource script
// includes it.
#pragma once

// Tool-bar layouts, each with its bitmap of the same id.
#define IDR_CAPTIONED_BAR 666
#define IDR_LARGE_BAR 664
#define IDR_SMALL_BAR 660

#define ID_DELETE_SELECTION 57672
#define ID_NO_ACTION 32819
#define ID_EXTRACT_GUIDE 107
#define ID_ZIP_GUIDE 33040
#define ID_UPDATE_DIALOG 32816
#define ID_NEW_NAVIGATOR 57648
#define ID_OPEN_DIALOG 57601
#define ID_NEW_FINDER 57671
#define ID_VIEW_ZIP_LIST 33028
#define ID_CLEAR_LIST 32983
#define ID_BUILD_LIST 32984
#define ID_PROGRAM_OPTIONS 32784
#define ID_CHOOSE_FONT 32775
#define ID_TOGGLE_STATUS_BAR 59393
#define ID_TOGGLE_ACTION_BAR 32940
#define ID_CAPTIONED_BAR 33152
#define ID_LARGE_BAR 33153
#define ID_SMALL_BAR 33154
#define ID_HELP_HOW_TO 32980
#define ID_HELP_OVERVIEW 32990
#define ID_HELP_CONTENTS_A 32979
#define ID_HELP_CONTENTS_B 32821
// F1 in the frame's accelerators; a child that has help of its own answers first.
#define ID_HELP_KEY 57670
#define ID_CLOSE_ALL 32799

// The drop-menu commands.
#define ID_DROP_COPY_HERE 32915
#define ID_DROP_MOVE_HERE 32916
#define ID_DROP_ZIP_HERE 32917
#define ID_DROP_UNZIP_HERE 32921
#define ID_DROP_CANCEL 32922
#define ID_DROP_OPEN 32923
#define ID_DROP_DELETE 32972
#define ID_DROP_ZIP_GUIDE 33029
#define ID_DROP_UNZIP_GUIDE 33030
#define ID_DROP_UNZIP_OPEN 33031
#define ID_DROP_UNZIP_TO_FOLDER 33032

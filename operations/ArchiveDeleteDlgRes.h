// Resource ids of "Confirm Archived File Delete" (plain defines: the resource script includes them).
#pragma once

#define IDD_ARCHIVE_DELETE 601
#define IDC_ARCHIVE_DELETE_TEXT 102
#define IDC_ARCHIVE_DELETE_ICON 1000

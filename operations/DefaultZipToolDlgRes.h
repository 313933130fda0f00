// Resource ids of the default-zip-tool "Notice" (plain defines: the resource script includes them).
#pragma once

#define IDD_DEFAULT_ZIP_TOOL        619
#define IDC_DEFAULT_TOOL_DO_NOT_ASK 1003

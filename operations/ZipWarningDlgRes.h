// Resource ids of "Warning !" (plain defines: the resource script includes them).
#pragma once

#define IDD_ZIP_WARNING      468
#define IDC_ZIP_WARNING_PATH 105

// Resource ids of the new-folder prompt (plain defines: the resource script includes them).
#pragma once

#define IDD_CREATE_FOLDER      303
#define IDC_CREATE_FOLDER_NAME 1042

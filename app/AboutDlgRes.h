// The About dialog's template and its title line.
#pragma once

#define IDD_ABOUT 100
#define IDC_ABOUT_TITLE 109

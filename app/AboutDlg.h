// CAboutDlg: "About Vexlo": the application icon, the product's title with
// its version, and OK.
#pragma once

#include "app/AboutDlgRes.h"
#include "app/base/AppDialog.h"

// The title line of the About dialog.
extern const char kAboutTitle[];

class CAboutDlg : public CAppDialog
{
public:
    CAboutDlg() : CAppDialog(IDD_ABOUT, nullptr) {}
    BOOL OnInitDialog() override;
};

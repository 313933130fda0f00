/*
 * Fills the title control once the base dialog has set itself up.
 */
#include "app/AboutDlg.h"

const char kAboutTitle[] = "Vexlo Version 1.0";

BOOL CAboutDlg::OnInitDialog()
{
    CAppDialog::OnInitDialog();
    ::SetDlgItemTextA(m_hWnd, IDC_ABOUT_TITLE, kAboutTitle);
    return TRUE;
}

/*
 * Sets up the sheet in two stages: the style flag before the window exists, then the button and
 * position once the base class has handled WM_INITDIALOG.
 */
#include "operations/guides/OptionSheetBase.h"

#include "operations/guides/OptionPagesRes.h"

COptionSheetBase::COptionSheetBase(CWnd* parent) : CEXPropertySheet(IDS_OPTIONS_CAPTION, parent)
{
    m_pOwnerWnd = parent;
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

LRESULT COptionSheetBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CEXPropertySheet::WindowProc(message, wParam, lParam);
    // The sheet's buttons exist once its own initialisation has run.
    if (message == WM_INITDIALOG && m_hWnd != nullptr) {
        // Hides the button if one was created in spite of PSH_NOAPPLYNOW.
        if (HWND apply = ::GetDlgItem(m_hWnd, IDC_SHEET_APPLY))
            ::ShowWindow(apply, SW_HIDE);
        CenterWindow();
    }
    return result;
}

/*
 * Brackets a modal run: the constructor shuts off the program's other windows, Close opens them
 * again and destroys the dialog, and the destructor allows modeless operation again.
 */
#include "app/base/ModalBracket.h"

#include "app/base/AppServices.h"

CModalBracket::CModalBracket(CWnd* owner) : m_owner(CWnd::HandleOf(owner))
{
    if (CWinApp* app = AfxGetApp())
        app->EnableModeless(FALSE);
    m_topWindowsDisabled = AppServices::EnableTopWindows(FALSE);
    m_ownerDisabled = CDialog::DisableOwner(m_owner);
}

CModalBracket::~CModalBracket()
{
    if (CWinApp* app = AfxGetApp())
        app->EnableModeless(TRUE);
}

void CModalBracket::Close(CWnd& wnd)
{
    if (wnd.m_hWnd != nullptr)
        wnd.SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    // The owner must be enabled before the window goes, or Windows may activate another program's
    // window instead.
    if (m_ownerDisabled)
        ::EnableWindow(m_owner, TRUE);
    // Cleared so that a second Close enables nothing twice.
    m_ownerDisabled = false;
    // Only the run that disabled the top windows enables them again.
    if (m_topWindowsDisabled)
        AppServices::EnableTopWindows(TRUE);
    m_topWindowsDisabled = FALSE;
    if (m_owner != nullptr && wnd.m_hWnd != nullptr && ::GetActiveWindow() == wnd.m_hWnd)
        ::SetActiveWindow(m_owner);
    if (wnd.m_hWnd != nullptr)
        wnd.DestroyWindow();
}

/*
 * Connects the system property sheet's pages to page objects. Init stores the object's address in
 * m_psp; PageProc reads it back at WM_INITDIALOG and subclasses the window. OnNotify then turns
 * the sheet's notifications into virtual calls and translates their answers. Data goes to the
 * controls in OnSetActive and comes back in OnKillActive, so the default OnOK has nothing left to
 * collect.
 */
#include "framework/PropertyPage.h"

#include "framework/PropertySheet.h"
#include "framework/ResourceHandle.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId)
{
    if (captionId != 0)
        m_strCaption.LoadString(captionId);
    Init(templateId);
}

CPropertyPage::CPropertyPage(UINT templateId, const char* caption) : CDialog(templateId), m_strCaption(caption)
{
    Init(templateId);
}

void CPropertyPage::Init(UINT templateId)
{
    m_psp.dwSize = sizeof m_psp;
    m_psp.dwFlags = PSP_DEFAULT;
    m_psp.hInstance = AfxGetResourceHandle();
    m_psp.pszTemplate = MAKEINTRESOURCEA(templateId);
    m_psp.pfnDlgProc = PageProc;
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    if (!m_strCaption.IsEmpty()) {
        m_psp.dwFlags |= PSP_USETITLE;
        // The structure points at the text of m_strCaption, so the string must stay unchanged
        // while m_psp is in use.
        m_psp.pszTitle = m_strCaption;
    }
}

INT_PTR CALLBACK CPropertyPage::PageProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* page = reinterpret_cast<CPropertyPage*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
    if (page == nullptr || !page->SubclassWindow(hWnd))
        return FALSE;
    // WM_INITDIALOG arrived before the window was subclassed, so it is passed to the page by hand.
    return AfxCallWndProc(page, hWnd, message, wParam, lParam);
}

CPropertySheet* CPropertyPage::GetSheet() const
{
    return static_cast<CPropertySheet*>(FromHandlePermanent(::GetParent(m_hWnd)));
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    LRESULT answer = 0;
    switch (header->code) {
    case PSN_SETACTIVE:
        // An answer of -1 refuses the activation, and the sheet moves on to another page.
        answer = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        // The sense is reversed: TRUE from OnKillActive lets the page go, which the sheet expects
        // as FALSE.
        answer = OnKillActive() ? FALSE : TRUE;
        break;
    case PSN_APPLY:
        answer = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        break;
    case PSN_QUERYCANCEL:
        answer = OnQueryCancel() ? FALSE : TRUE;
        break;
    default:
        return CDialog::OnNotify(wParam, lParam, result);
    }
    // The sheet reads a page's answer from the dialog result as well.
    ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, answer);
    *result = answer;
    return TRUE;
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;   // OnInitDialog has just given the data
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

// An override that returns FALSE keeps the sheet open on the current page, by way of OnNotify.
BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

// Needs the page's window to exist, as the sheet is found as its parent.
void CPropertyPage::SetModified(BOOL changed)
{
    HWND sheet = ::GetParent(m_hWnd);
    ::SendMessageA(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CPropertyPage::CancelToClose()
{
    ::SendMessageA(::GetParent(m_hWnd), PSM_CANCELTOCLOSE, 0, 0);
}

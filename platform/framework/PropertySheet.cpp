/*
 * Runs the system property sheet over the caller's pages, modal or modeless. Both DoModal and
 * Create copy the pages into m_psh with BuildPropPageArray and then call CreateSheetWindow, which
 * always makes a modeless window; DoModal adds its own message loop and disables the owner.
 * WindowProc notices when a button has finished the sheet, and ends the loop or destroys the
 * window. Before the window exists, the page and title methods only change the stored settings.
 */
#include "framework/PropertySheet.h"
#include "framework/WinApp.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertySheet::CPropertySheet()
{
    Init(nullptr, 0);
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
{
    m_strCaption.LoadString(captionId);
    Init(parent, selectPage);
}

CPropertySheet::CPropertySheet(const char* caption, CWnd* parent, UINT selectPage) : m_strCaption(caption)
{
    Init(parent, selectPage);
}

void CPropertySheet::Init(CWnd* parent, UINT selectPage)
{
    m_pParentWnd = parent;
    m_psh.dwSize = sizeof m_psh;
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_psh.nStartPage = selectPage;
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    m_pages.push_back(page);
    if (m_hWnd != nullptr) {
        // A sheet already on screen has had its page array read, so a late page needs a handle of
        // its own.
        HPROPSHEETPAGE handle = ::CreatePropertySheetPageA(&page->m_psp);
        if (handle != nullptr)
            SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(handle));
    }
}

void CPropertySheet::RemovePage(CPropertyPage* page)
{
    // The same index serves the system sheet and m_pages, so both must keep their pages in the
    // same order.
    int index = GetPageIndex(page);
    if (index < 0)
        return;
    if (m_hWnd != nullptr)
        SendMessage(PSM_REMOVEPAGE, static_cast<WPARAM>(index));
    m_pages.erase(m_pages.begin() + index);
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it != m_pages.end() ? static_cast<int>(it - m_pages.begin()) : -1;
}

int CPropertySheet::GetActiveIndex() const
{
    // Without a window the start page stands in for the active one.
    if (m_hWnd == nullptr)
        return static_cast<int>(m_psh.nStartPage);
    HWND tabs = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
    return static_cast<int>(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    int index = GetActiveIndex();
    // The check covers -1 from a tab control with no selection and a start page beyond the list.
    return index >= 0 && index < GetPageCount() ? GetPage(index) : nullptr;
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index)));
}

void CPropertySheet::SetTitle(const char* title, UINT style)
{
    m_strCaption = title;
    // Replaces just the PSH_PROPTITLE bit; the other header flags stay as they were.
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (style & PSH_PROPTITLE);
    if (m_hWnd != nullptr)
        SendMessage(PSM_SETTITLEA, style, reinterpret_cast<LPARAM>(m_strCaption.GetString()));
}

void CPropertySheet::BuildPropPageArray()
{
    m_pageArray.clear();
    // The header needs the page structures side by side, so they are copied; later changes to a
    // page's m_psp do not reach the copy.
    for (CPropertyPage* page : m_pages)
        m_pageArray.push_back(page->m_psp);
    m_psh.dwFlags |= PSH_PROPSHEETPAGE;
    m_psh.nPages = static_cast<UINT>(m_pageArray.size());
    // Points into the vector, which must not grow or be cleared before PropertySheetA has read it.
    m_psh.ppsp = m_pageArray.data();
    m_psh.hInstance = AfxGetInstanceHandle();
    m_psh.pszCaption = m_strCaption;
}

BOOL CPropertySheet::CreateSheetWindow()
{
    DWORD flags = m_psh.dwFlags;
    // Set for this call only; the caller's flags are put back below.
    m_psh.dwFlags |= PSH_MODELESS;
    CWnd* previous = AfxHookWindowCreate(this);
    // In modeless form this returns the window handle, or 0 or -1 on failure.
    INT_PTR result = ::PropertySheetA(&m_psh);
    AfxUnhookWindowCreate(previous);
    m_psh.dwFlags = flags;
    if (result == 0 || result == -1) {
        // The hook may already have attached a window when creation fails, so it is destroyed
        // here.
        if (m_hWnd != nullptr)
            DestroyWindow();
        return FALSE;
    }
    return m_hWnd != nullptr;
}

INT_PTR CPropertySheet::DoModal()
{
    CDialog::RegisterControlClasses();
    BuildPropPageArray();
    HWND owner = PreModal();
    m_psh.hwndParent = owner;
    bool ownerDisabled = CDialog::DisableOwner(owner);
    m_bModeless = false;
    // Stays -1 if the sheet cannot be made. Both this and the flag are set before creation, so
    // that EndDialog already works while the window is being created.
    m_nModalResult = -1;
    m_bContinueModal = true;
    if (!CreateSheetWindow())
        m_bContinueModal = false;
    // Read after creation: if the run has already been ended, the loop is skipped and this is the
    // result.
    int result = m_nModalResult;
    if (m_bContinueModal)
        result = RunModalLoop(MLF_SHOWONIDLE);
    m_bContinueModal = false;
    CDialog::CloseModalWindow(*this, owner, ownerDisabled);
    PostModal();
    return result;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle)
{
    CDialog::RegisterControlClasses();
    if (parent != nullptr)
        m_pParentWnd = parent;
    BuildPropPageArray();
    m_psh.hwndParent = HandleOf(m_pParentWnd);
    // Set before creation, so that EndDialog and WindowProc already treat the sheet as modeless.
    m_bModeless = true;
    if (!CreateSheetWindow())
        return FALSE;
    if (style != DWORD(-1))
        ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style));
    if (exStyle != 0)
        ModifyStyleEx(0, exStyle);
    return TRUE;
}

void CPropertySheet::EndDialog(int result)
{
    // A modal run only has its loop ended here; DoModal closes the window afterwards.
    if (m_bContinueModal)
        EndModalLoop(result);
    else if (m_bModeless)
        DestroyWindow();
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg)
{
    // Only key messages for the sheet or its children go on to the system sheet, which handles
    // keys such as Tab and Escape.
    if (m_hWnd == nullptr || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return FALSE;
    return static_cast<BOOL>(SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(msg)));
}

// Catches a sheet that finished without WindowProc seeing the button, and counts it as cancelled.
BOOL CPropertySheet::ContinueModal()
{
    // The system sheet has no current page once OK or Cancel went through.
    if (m_bContinueModal && SendMessage(PSM_GETCURRENTPAGEHWND) == 0)
        EndModalLoop(IDCANCEL);
    return m_bContinueModal;
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The system sheet must handle the button first: only afterwards does a missing current page
    // show that it closed. If a page refuses OK, the current page remains and the sheet stays
    // open.
    LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    bool button = message == WM_COMMAND || message == PSM_PRESSBUTTON;
    // The handle is tested again because the call above may have destroyed the window.
    if (button && m_hWnd != nullptr && SendMessage(PSM_GETCURRENTPAGEHWND) == 0) {
        // The two messages number their buttons differently: WM_COMMAND carries IDOK,
        // PSM_PRESSBUTTON carries PSBTN_OK.
        bool ok = message == WM_COMMAND ? LOWORD(wParam) == IDOK : wParam == PSBTN_OK;
        if (m_bContinueModal)
            EndModalLoop(ok ? IDOK : IDCANCEL);
        else if (m_bModeless)
            DestroyWindow();
    }
    return result;
}

/*
 * Runs a property sheet modally step by step, with a CModalBracket supplying the parent window.
 */
#include "app/base/EXPropertySheet.h"

#include "app/base/ModalBracket.h"

IMPLEMENT_DYNAMIC(CEXPropertySheet, CPropertySheet)

CEXPropertySheet::CEXPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(captionId, parent, selectPage)
{
}

CEXPropertySheet::CEXPropertySheet(const char* caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage)
{
}

CEXPropertySheet::~CEXPropertySheet() = default;

INT_PTR CEXPropertySheet::DoModalEx()
{
    CDialog::RegisterControlClasses();
    BuildPropPageArray();
    CModalBracket bracket(m_pOwnerWnd);
    m_psh.hwndParent = bracket.Owner();
    // A window that holds the mouse capture is told to give it up, or it would go on taking the
    // mouse input meant for the sheet.
    if (HWND capture = ::GetCapture())
        ::SendMessageA(capture, WM_CANCELMODE, 0, 0);

    int result = 0;
    m_nModalResult = -1;
    // Raised before creation, so that code ending the sheet while it is being created can clear it
    // and the loop is skipped.
    m_bContinueModal = true;
    if (!CreateSheetWindow()) {
        result = -1;
        m_bContinueModal = false;
    }
    if (m_bContinueModal)
        result = RunModalLoop(MLF_SHOWONIDLE);
    m_bContinueModal = false;
    bracket.Close(*this);
    return result;
}

/*
 * Works out the pane widths after each resize and passes them to the parent window.
 */
#include "views/ZipListTitleBar.h"

#include "app/base/ProgramMessages.h"
#include "framework/FrameworkMessages.h"
#include "views/ListFrameRules.h"

IMPLEMENT_DYNAMIC(CZipListTitleBar, CHeaderBar)

BEGIN_MESSAGE_MAP(CZipListTitleBar, CHeaderBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

CZipListTitleBar::CZipListTitleBar() = default;

void CZipListTitleBar::OnSize(UINT type, int cx, int cy)
{
    CHeaderBar::OnSize(type, cx, cy);
    const auto widths = ZipListTitleWidths(cx);
    // SendMessage waits for the parent, so the local array outlives its use; a posted message
    // would not allow that.
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessageA(parent, WM_TITLEWIDTHS, 0, reinterpret_cast<LPARAM>(widths.data()));
}

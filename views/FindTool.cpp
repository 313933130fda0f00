/*
 * Passes the criteria edit's EN_UPDATE on to the frame as a WM_COMMAND of the same form, with the
 * edit's handle in lParam.
 */
#include "views/FindTool.h"

#include "framework/FrameWnd.h"
#include "framework/MessageMap.h"

IMPLEMENT_DYNAMIC(CFindTool, CCorvTool)

BEGIN_MESSAGE_MAP(CFindTool, CCorvTool)
ON_EN_UPDATE(IDC_CRITERIA_EDIT, OnCriteriaUpdate)
END_MESSAGE_MAP()

CFindTool::CFindTool() = default;

void CFindTool::OnCriteriaUpdate()
{
    if (CFrameWnd* frame = GetCommandTarget())
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CRITERIA_EDIT, EN_UPDATE),
                           reinterpret_cast<LPARAM>(m_wndEdit.m_hWnd));
}

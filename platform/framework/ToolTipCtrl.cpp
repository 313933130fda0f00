/*
 * Wraps the common tool tip control: adding, deleting and changing a tool each build a TTTOOLINFOA
 * with ToolInfo and send it. The control finds a tool by window and id, so later calls must pass
 * the same pair as AddTool.
 */
#include "framework/ToolTipCtrl.h"

#include "framework/Dialog.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    CDialog::RegisterControlClasses();
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, HandleOf(parent), nullptr);
}

TTTOOLINFOA CToolTipCtrl::ToolInfo(CWnd* wnd, UINT_PTR id, const char* text) const
{
    TTTOOLINFOA info{};
    // The shorter size is accepted by older versions of the common controls as well.
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.hinst = AfxGetInstanceHandle();
    info.lpszText = const_cast<char*>(text);
    if (id == 0) {
        // The tool is the window itself.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        // A child's parent receives the notifications; a window without a parent gets its own.
        info.hwnd = ::GetParent(HandleOf(wnd)) != nullptr ? ::GetParent(HandleOf(wnd)) : HandleOf(wnd);
        info.uId = reinterpret_cast<UINT_PTR>(HandleOf(wnd));
    } else {
        info.uFlags = TTF_SUBCLASS;
        info.hwnd = HandleOf(wnd);
        info.uId = id;
    }
    return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, const char* text, LPCRECT rect, UINT_PTR id)
{
    // Without a text, the control asks for it by notification when needed.
    TTTOOLINFOA info = ToolInfo(wnd, id, text != nullptr ? text : LPSTR_TEXTCALLBACKA);
    // An id without a rectangle covers the client area as it is now.
    if (rect != nullptr)
        info.rect = *rect;
    else if (id != 0)
        ::GetClientRect(HandleOf(wnd), &info.rect);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id)
{
    TTTOOLINFOA info = ToolInfo(wnd, id, nullptr);
    SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(const char* text, CWnd* wnd, UINT_PTR id)
{
    TTTOOLINFOA info = ToolInfo(wnd, id, text);
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

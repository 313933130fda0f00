/*
 * Gives the tool-bar tests a real frame window that logs the commands and menu messages it
 * receives, a recorder that answers popup menus, and simulated mouse input. Mouse messages are
 * sent straight to the bar and handled before the call returns. Timers and posted commands arrive
 * only while PumpFor or PumpUntil dispatches, so a test has to pump between a press and a check on
 * its hold.
 */
#include "ToolbarsTestSupport.h"

#include "app/base/ProgramMessages.h"

BEGIN_MESSAGE_MAP(CToolbarsFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(ID_TEST_DISABLED, OnUpdateDisabled)
    ON_MESSAGE(WM_PREVIEWMENU, OnPreviewMenu)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnMessageString)
    ON_MESSAGE(WM_BACKMENU, OnBackMenu)
    ON_MESSAGE(WM_FORWARDMENU, OnForwardMenu)
END_MESSAGE_MAP()

CToolbarsFrame* CToolbarsFrame::Make()
{
    auto* frame = new CToolbarsFrame;
    if (!frame->Create(nullptr, "Tool bars", WS_OVERLAPPEDWINDOW, CRect(20, 20, 660, 220))) {
        delete frame;
        return nullptr;
    }
    frame->ShowWindow(SW_SHOW);
    return frame;
}

BOOL CToolbarsFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info)
{
    // Every test command and the bars' own have a handler here.
    const bool ours = (id >= ID_TEST_PLAIN && id <= ID_TEST_OTHER) || id >= 33000 || id == 113;
    if (ours && id != ID_TEST_DISABLED && code == CN_COMMAND) {
        // A non-null info only asks whether a handler exists, as MFC does when it updates buttons.
        // Answering TRUE without recording keeps the buttons enabled and m_commands free of clicks
        // that did not happen.
        if (info == nullptr)
            m_commands.push_back(id);
        return TRUE;
    }
    return CFrameWnd::OnCmdMsg(id, code, extra, info);
}

LRESULT CToolbarsFrame::OnPreviewMenu(WPARAM, LPARAM menu)
{
    m_menuMessages.push_back(WM_PREVIEWMENU);
    m_lastMenu = reinterpret_cast<HMENU>(menu);
    // The window checks the current placement.
    ::CheckMenuItem(m_lastMenu, 33069, MF_BYCOMMAND | MF_CHECKED);
    return 0;
}

LRESULT CToolbarsFrame::OnHistoryMenu(UINT message, LPARAM menu)
{
    m_menuMessages.push_back(message);
    m_lastMenu = reinterpret_cast<HMENU>(menu);
    for (UINT id : m_historyIds)
        ::AppendMenuA(m_lastMenu, MF_STRING, id, "C:\\Archives");
    return 0;
}

RecordedMenus::RecordedMenus(UINT choice) : m_choice(choice)
{
    // The handler holds this, so the recorder must stay at its address; that is why it cannot be
    // copied.
    m_previous = CMenuSeam::SetHandler([this](const MenuRequest& request) {
        m_requests.push_back(request);
        return m_choice;
    });
}

RecordedMenus::~RecordedMenus()
{
    CMenuSeam::SetHandler(m_previous);
}

void Press(CWnd& bar, CPoint point)
{
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

void Move(CWnd& bar, CPoint point)
{
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

void Release(CWnd& bar, CPoint point)
{
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

void PumpFor(int ms)
{
    // The signed difference below stays right when the tick count wraps. With ms 0 the queue is
    // still emptied once.
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(ms);
    do {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    } while (static_cast<int>(end - ::GetTickCount()) > 0);
}

int PumpUntil(const std::function<bool()>& done, int ms)
{
    const DWORD start = ::GetTickCount();
    while (!done() && static_cast<int>(::GetTickCount() - start) < ms)
        PumpFor(5);
    return static_cast<int>(::GetTickCount() - start);
}

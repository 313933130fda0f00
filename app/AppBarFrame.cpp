#include "app/AppBarFrame.h"

#include "app/TrayIcon.h"
#include "app/VexloApp.h"

namespace
{
constexpr UINT kTrayNotify = WM_USER + 29;

// The tray icon's commands: the window kind and ShowWindowKind's mode.
struct WindowKindCommand
{
    UINT id;
    int kind;
    int mode;   // 1 show, 0 hide
};
constexpr WindowKindCommand kWindowKindCommands[] = {
    {CTrayIcon::kOpenControlPanel, kWindowControlPanel, 1}, {CTrayIcon::kCloseControlPanel, kWindowControlPanel, 0},
    {CTrayIcon::kOpenExplorer, kWindowExplorers, 1},        {CTrayIcon::kCloseExplorer, kWindowExplorers, 0},
    {CTrayIcon::kOpenNavigator, kWindowMainFrame, 1},       {CTrayIcon::kCloseNavigator, kWindowMainFrame, 0},
    {CTrayIcon::kOpenAppBar, kWindowAppBar, 1},             {CTrayIcon::kCloseAppBar, kWindowAppBar, 0},
};
}

IMPLEMENT_DYNCREATE(CAppBarFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CAppBarFrame, CFrameWnd)
    ON_MESSAGE(kTrayNotify, OnTrayNotify)
END_MESSAGE_MAP()

CAppBarFrame::CAppBarFrame() = default;

CAppBarFrame::~CAppBarFrame() = default;

void CAppBarFrame::RefreshList()
{
}

LRESULT CAppBarFrame::OnTrayNotify(WPARAM wParam, LPARAM lParam)
{
    return m_pTrayIcon != nullptr ? m_pTrayIcon->OnTrayNotification(wParam, lParam) : 0;
}

BOOL CAppBarFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND) {
        for (const WindowKindCommand& command : kWindowKindCommands) {
            if (command.id != nID)
                continue;
            if (pHandlerInfo == nullptr)
                theApp.ShowWindowKind(command.kind, command.mode);
            return TRUE;
        }
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

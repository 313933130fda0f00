#include "app/AppBarFrame.h"

#include "app/TrayIcon.h"

namespace
{
constexpr UINT kTrayNotify = WM_USER + 29;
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

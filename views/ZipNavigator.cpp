#include "views/ZipNavigator.h"

#include "app/base/AppServices.h"
#include "framework/FrameworkMessages.h"
#include "views/ZipView.h"

namespace
{
constexpr int kNavigatorKind = 2;
}

IMPLEMENT_DYNCREATE(CZipNavigator, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CZipNavigator, CMDIChildWnd)
    ON_MESSAGE(WM_MDIACTIVATE, RouteMDIActivate)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CZipNavigator::CZipNavigator() : m_state(g_NavigatorWindowOptions) {}

CZipNavigator::~CZipNavigator() = default;

CZipView* CZipNavigator::GetArchiveView() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    return dynamic_cast<CZipView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
}

void CZipNavigator::ShowLocation(const char* path, int, int)
{
    m_strLocation = path != nullptr ? path : "";
}

void CZipNavigator::SaveViewState(WindowOptionRecord& record) const
{
    record = m_state;
    record.SetPath(m_strLocation.c_str());
}

void CZipNavigator::RestoreViewState(const WindowOptionRecord& record)
{
    m_state = record;
    ShowLocation(record.Path().c_str(), -1, -1);
}

void CZipNavigator::ApplyWindowOptions(const WindowOptionRecord& record)
{
    m_state = record;
}

BOOL CZipNavigator::OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context)
{
    return CMDIChildWnd::OnCreateClient(cs, context);
}

LRESULT CZipNavigator::RouteMDIActivate(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CMDIChildWnd::OnMDIActivateMessage(wParam, lParam);
    BOOL activate = reinterpret_cast<HWND>(lParam) == m_hWnd;
    OnMDIActivate(activate, CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
                  CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return result;
}

void CZipNavigator::OnMDIActivate(BOOL activate, CWnd*, CWnd*)
{
    if (activate)
        AppServices::WindowActivated(kNavigatorKind, this);
}

void CZipNavigator::OnDestroy()
{
    AppServices::WindowClosed(kNavigatorKind, this, FALSE);
    CMDIChildWnd::OnDestroy();
}

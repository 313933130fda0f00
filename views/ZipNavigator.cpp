/*
 * Turns the MDI activation message and the window's destruction into calls on the shared
 * browse-frame logic and the window registry.
 */
#include "views/ZipNavigator.h"

#include "app/base/AppServices.h"
#include "framework/FrameworkMessages.h"

namespace
{
constexpr int kNavigatorKind = 2;
using CNavigatorBase = CBrowseFrame<CMDIChildWnd>;
}

IMPLEMENT_DYNCREATE(CZipNavigator, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CZipNavigator, CNavigatorBase)
    ON_MESSAGE(WM_MDIACTIVATE, RouteMDIActivate)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CZipNavigator::CZipNavigator() : CBrowseFrame(BrowseKind::navigator) {}

CZipNavigator::~CZipNavigator() = default;

LRESULT CZipNavigator::RouteMDIActivate(WPARAM wParam, LPARAM lParam)
{
    // The base class goes first, so Activated runs after the default MDI handling. lParam names
    // the window being activated, wParam the one losing activation.
    LRESULT result = CMDIChildWnd::OnMDIActivateMessage(wParam, lParam);
    BOOL activate = reinterpret_cast<HWND>(lParam) == m_hWnd;
    OnMDIActivate(activate, CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
                  CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return result;
}

void CZipNavigator::OnMDIActivate(BOOL activate, CWnd*, CWnd*)
{
    Activated(activate != FALSE);
}

void CZipNavigator::OnDestroy()
{
    // The base handler comes last, after the view and registry steps.
    SetActiveView(nullptr, FALSE);
    AppServices::WindowClosed(kNavigatorKind, this, FALSE);
    CMDIChildWnd::OnDestroy();
}

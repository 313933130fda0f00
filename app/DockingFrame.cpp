/*
 * Runs an MDI frame as a docked child of the main window. It is created as a popup, and OnCreate
 * then gives it the child style and the new parent. From there the main frame's layout drives it:
 * OnSizeParent claims a strip as wide as m_nDockedWidth, which SetDockedWidth keeps in range. The
 * window procedure of its MDI client is taken over by m_dockSizer, whose drags come back through
 * g_pDockingFrame. That global is set after a successful load and cleared when the window or the
 * object goes.
 */
#include "app/DockingFrame.h"

#include "framework/BarLayout.h"
#include "framework/FrameworkMessages.h"
#include "framework/MDIChildWnd.h"
#include "framework/Menu.h"
#include "framework/WinApp.h"
#include "views/CommonView.h"

#include <algorithm>

CDockingFrame* g_pDockingFrame = nullptr;

namespace
{
// The docking frame's style once it is a child of the main frame.
constexpr DWORD kDockedStyle = 0x46800000;   // WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER
constexpr DWORD kClientStyle = 0x56800001;   // the above, visible, with MDIS_ALLCHILDSTYLES
constexpr UINT kFirstChildId = 0xFF00;
constexpr int kMinDockedWidth = 20;

CWnd* ApplicationFrame()
{
    return AfxGetMainWnd();
}
}

IMPLEMENT_DYNCREATE(CDockingFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CDockingFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_SIZE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CDockingFrame::CDockingFrame() = default;

CDockingFrame::~CDockingFrame()
{
    if (g_pDockingFrame == this)
        g_pDockingFrame = nullptr;
}

BOOL CDockingFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    // The caption and sizing parts go because the layout, not the user, places this window. The
    // popup style lasts only until OnCreate replaces it.
    cs.style &= ~(WS_DLGFRAME | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    cs.style |= WS_POPUP | WS_BORDER;
    return CMDIFrameWnd::PreCreateWindow(cs);
}

BOOL CDockingFrame::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // The frame's own loading: there is no menu of this id.
    if (!CFrameWnd::LoadFrame(resourceId, style, parent, context))
        return FALSE;
    m_hMenuDefault = nullptr;
    // Set only once loading has succeeded, so a failed load leaves the global as it was.
    g_pDockingFrame = this;
    return TRUE;
}

BOOL CDockingFrame::OnCreateClient(LPCREATESTRUCTA cs, CCreateContext*)
{
    return CreateClient(cs, nullptr);
}

BOOL CDockingFrame::CreateClient(LPCREATESTRUCTA cs, CMenu* windowMenu)
{
    if (!CreateClientWindow(cs, windowMenu))
        return FALSE;
    // Needs the client window to exist already. From here on its messages reach the sizer's
    // handlers first.
    m_dockSizer.SubclassWindow(m_hWndMDIClient);
    return TRUE;
}

BOOL CDockingFrame::CreateClientWindow(LPCREATESTRUCTA cs, CMenu* windowMenu)
{
    CLIENTCREATESTRUCT client{};
    client.hWindowMenu = windowMenu != nullptr ? windowMenu->GetSafeHmenu() : nullptr;
    client.idFirstChild = kFirstChildId;
    DWORD style = kClientStyle;
    // The frame's scroll bars belong to the client.
    if (cs->style & (WS_HSCROLL | WS_VSCROLL)) {
        // The scroll bar bits move from the frame to the client. SWP_FRAMECHANGED makes Windows
        // recompute the frame's border area without them.
        style |= cs->style & (WS_HSCROLL | WS_VSCROLL);
        ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0,
                    SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    m_hWndMDIClient = ::CreateWindowExA(0, "mdiclient", nullptr, style, 0, 0, 0, 0, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                        AfxGetInstanceHandle(), &client);
    return m_hWndMDIClient != nullptr;
}

int CDockingFrame::OnCreate(LPCREATESTRUCTA cs)
{
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(kDockedStyle));
    // SetParent does not touch the style bits, so the child style has to be in place before this
    // call. That style lacks WS_VISIBLE, and OnSizeParent claims no room until the frame is shown.
    if (CWnd* main = ApplicationFrame(); main != nullptr && main->m_hWnd != nullptr)
        ::SetParent(m_hWnd, main->m_hWnd);
    m_nDockedWidth = kDefaultDockedWidth;
    return 0;
}

void CDockingFrame::SetDockedWidth(int width)
{
    // Without a main window the limit is the width itself, which leaves only the minimum in force.
    int limit = width;
    if (CWnd* main = ApplicationFrame(); main != nullptr && main->m_hWnd != nullptr) {
        RECT client;
        ::GetClientRect(main->m_hWnd, &client);
        limit = client.right - client.left;
    }
    // The inner max keeps the upper limit from falling below the minimum. With a client 640 wide,
    // 900 becomes 640 and 5 becomes 20; with a client width of 0 the result is 20.
    m_nDockedWidth = std::max(kMinDockedWidth, std::min(width, std::max(limit, kMinDockedWidth)));
}

void CDockingFrame::SetKeyTarget(CCommonView* target)
{
    // Pointer and flag change together, since GetKeyTarget returns the pointer only while the flag
    // is set.
    m_pKeyTarget = target;
    m_bKeyTarget = target != nullptr ? 1 : 0;
}

LRESULT CDockingFrame::OnSizeParent(WPARAM, LPARAM lParam)
{
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    auto& layout = *reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    RECT strip = TakeBarRect(layout, SIZE{m_nDockedWidth, 0}, CBRS_ALIGN_RIGHT);
    RepositionWindow(layout, m_hWnd, strip);
    return 0;
}

void CDockingFrame::OnWindowPosChanging(WINDOWPOS* pos)
{
    CMDIFrameWnd::OnWindowPosChanging(pos);
    // Always behind the main frame's status bar, so the bar is never covered.
    if (CWnd* main = ApplicationFrame(); main != nullptr && main->m_hWnd != nullptr)
        if (HWND bar = ::GetDlgItem(main->m_hWnd, AFX_IDW_STATUS_BAR)) {
            // Windows ignores hwndInsertAfter while SWP_NOZORDER is set, so the flag is cleared
            // too. This follows the base call so that the order chosen here is the final one.
            pos->hwndInsertAfter = bar;
            pos->flags &= ~SWP_NOZORDER;
        }
}

void CDockingFrame::OnSize(UINT type, int cx, int cy)
{
    if (CMDIChildWnd* child = MDIGetActive())
        ::SetWindowPos(child->m_hWnd, nullptr, 0, 0, cx - 10, cy - 5, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CMDIFrameWnd::OnSize(type, cx, cy);
}

int CDockingFrame::OnMouseActivate(CWnd*, UINT, UINT)
{
    CWnd* main = ApplicationFrame();
    HWND mainWnd = main != nullptr ? main->m_hWnd : nullptr;
    if (mainWnd != nullptr && ::GetActiveWindow() == mainWnd) {
        if (auto* view = dynamic_cast<CCommonView*>(CWnd::FromHandlePermanent(::GetFocus())))
            view->RepaintSelection();
    } else if (mainWnd != nullptr) {
        ::SetActiveWindow(mainWnd);
    }
    // The click is still delivered, but this window is not activated by it. The main window was
    // either active already or has just been activated above.
    return MA_NOACTIVATE;
}

void CDockingFrame::PostNcDestroy()
{
    // Cleared before the base call, which may delete the object.
    if (g_pDockingFrame == this)
        g_pDockingFrame = nullptr;
    CMDIFrameWnd::PostNcDestroy();
}

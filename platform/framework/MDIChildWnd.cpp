/*
 * Runs a child frame inside an MDI client window: creation, activation, menu switching and
 * destruction. LoadFrame takes menu, accelerators and icon from the document template and calls
 * Create, which parks the creation context in a member until OnCreate collects it during
 * WM_CREATE. Later the client's WM_MDIACTIVATE drives the menu, the view and the title. Most work
 * goes through the window chain of child, client and MDI frame, so the methods look the frame up
 * each time and cope with its absence.
 */
#include "framework/MDIChildWnd.h"

#include "framework/CreateContext.h"
#include "framework/DocTemplate.h"
#include "framework/MDIFrameWnd.h"
#include "framework/View.h"
#include "framework/WinApp.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMessage)
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

BOOL CMDIChildWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect,
                          CMDIFrameWnd* parent, CCreateContext* context)
{
    // Without a parent the application's main window serves, but only if it is an MDI frame whose
    // client already exists; otherwise creation fails before any window is made.
    if (parent == nullptr) {
        CWnd* main = AfxGetMainWnd();
        parent = main != nullptr && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(main)
                                                                                 : nullptr;
    }
    if (parent == nullptr || parent->m_hWndMDIClient == nullptr)
        return FALSE;
    m_strTitle = title != nullptr ? title : "";
    int x = rect.left;
    int y = rect.top;
    // CW_USEDEFAULT in left stands for the whole rectangle, since a difference of such coordinates
    // would be no usable size. A left of 10 and a right of 210 give a width of 200.
    int width = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
    int height = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
    // The system hands WM_CREATE its own MDI creation data: the context waits here.
    m_pCreateContext = context;
    BOOL created = CreateEx(WS_EX_MDICHILD, className, title, style | WS_CHILD, x, y, width, height,
                            parent->m_hWndMDIClient, nullptr, context);
    // On failure no member may be touched: the object may already have deleted itself.
    if (created)
        m_pCreateContext = nullptr;
    return created;
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDHelp = resourceId;
    HINSTANCE module = AfxGetResourceHandle();
    char text[512] = {};
    // Only the part before the first newline is the title: "Report\nRep" becomes "Report". If the
    // string is missing, text stays empty.
    if (LoadStringA(module, resourceId, text, sizeof text) > 0)
        if (char* end = std::strchr(text, '\n'))
            *end = '\0';
    // The template gives the menu and accelerators the child shows while active.
    CDocTemplate* docTemplate = context != nullptr ? context->m_pNewDocTemplate : nullptr;
    HICON icon = docTemplate != nullptr ? docTemplate->m_hIcon : nullptr;
    if (docTemplate != nullptr) {
        m_hMenuShared = docTemplate->m_hMenuShared;
        m_hAccelTable = docTemplate->m_hAccelTable;
    }
    const char* className = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), icon);
    CMDIFrameWnd* frame = parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
                              ? static_cast<CMDIFrameWnd*>(parent)
                              : nullptr;
    // A failed creation has destroyed the window and, through PostNcDestroy, this object.
    if (!Create(className, text, style, rectDefault, frame, context))
        return FALSE;
    // With a context, nothing is sent here, and the initial update is left to whoever supplied it.
    if (context == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCTA cs)
{
    // Calls CWnd's handler rather than the frame's, because the context must come from
    // m_pCreateContext and not from the creation data. A result of -1 makes window creation fail.
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    CCreateContext* context = m_pCreateContext;
    // Cleared before use, so the pointer does not outlast this one creation.
    m_pCreateContext = nullptr;
    return OnCreateHelper(cs, context);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // The client must know: it activates the next child and mends the Window menu.
    HWND client = ::GetParent(m_hWnd);
    ::SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
    return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // The child's parent is the client and the client's parent is the frame. The permanent lookup
    // finds only windows with a lasting C++ object, so the result is nullptr for a foreign frame.
    HWND client = ::GetParent(m_hWnd);
    CWnd* frame = client != nullptr ? FromHandlePermanent(::GetParent(client)) : nullptr;
    return frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(frame)
                                                                            : nullptr;
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::ActivateFrame(int showCommand)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    BOOL maximized = FALSE;
    CMDIChildWnd* active = frame != nullptr ? frame->MDIGetActive(&maximized) : nullptr;
    // A hidden child follows the active one: if another child is maximized, this one is shown
    // maximized too, otherwise at normal size. A visible child given -1 skips ShowWindow and keeps
    // its present state.
    if (showCommand == -1 && !IsWindowVisible())
        showCommand = active != nullptr && active != this && maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    if (showCommand != -1)
        ShowWindow(showCommand);
    MDIActivate();
    // A child shown after it was made active still needs its menu.
    if (frame != nullptr && frame->MDIGetActive() == this)
        PutMenu(TRUE);
}

void CMDIChildWnd::PutMenu(BOOL active)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    if (frame == nullptr)
        return;
    // A child without its own menu uses the frame's default, even when active.
    HMENU menu = active && m_hMenuShared != nullptr ? m_hMenuShared : frame->m_hMenuDefault;
    // Setting the menu again when it is already in place would only redraw the bar.
    if (::GetMenu(frame->m_hWnd) != menu)
        frame->MDISetMenu(menu, nullptr);
}

LRESULT CMDIChildWnd::OnMDIActivateMessage(WPARAM wParam, LPARAM lParam)
{
    // The default procedure runs first, so the system's own activation work is done before the
    // menu and view change.
    Default();
    // lParam holds the window being activated. When it is a different child, this one leaves the
    // menu alone, because that child puts in its own on receiving the same message.
    bool active = reinterpret_cast<HWND>(lParam) == m_hWnd;
    if (active) {
        PutMenu(TRUE);
        if (CView* view = GetActiveView())
            view->OnActivateView(TRUE, view, view);
    } else if (lParam == 0) {
        PutMenu(FALSE);   // no child follows
    }
    m_bTitleDue = true;
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(TRUE);
    return 0;
}

void CMDIChildWnd::OnDestroy()
{
    // The last child gives the frame its own menu back.
    HWND client = ::GetParent(m_hWnd);
    bool othersLeft = false;
    // This window is still among the client's children during WM_DESTROY, so it is left out by
    // handle. The WS_EX_MDICHILD test ignores other windows the client may hold, such as icon
    // titles.
    for (HWND h = ::GetWindow(client, GW_CHILD); h != nullptr && !othersLeft; h = ::GetWindow(h, GW_HWNDNEXT))
        othersLeft = h != m_hWnd && (::GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_MDICHILD);
    if (!othersLeft)
        PutMenu(FALSE);
    CFrameWnd::OnDestroy();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    // The child's own title is settled first, then the frame's, which may include this document's
    // name.
    CFrameWnd::OnUpdateFrameTitle(addToTitle);
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(addToTitle);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* msg)
{
    // Accelerators act as the menu does: through the MDI frame.
    CMDIFrameWnd* frame = GetMDIFrame();
    // Commands go to the frame's window, not to this one. With no table or no MDI frame, the key
    // falls through to the normal handling.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hAccelTable != nullptr && frame != nullptr &&
        ::TranslateAcceleratorA(frame->m_hWnd, m_hAccelTable, msg))
        return TRUE;
    return CWnd::PreTranslateMessage(msg);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // MDI children need this procedure instead of DefWindowProc; it handles maximizing, activation
    // and the system menu keys together with the client.
    return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

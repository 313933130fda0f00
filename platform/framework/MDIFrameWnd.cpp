/*
 * Runs the outer MDI frame: it creates the client window that hosts the children, shares its menu
 * bar with them and arranges them. LoadFrame creates the window, during which OnCreateClient makes
 * the client, and then records the menu bar as the default. From then on the active child is asked
 * of the client each time rather than cached, and the title, key handling and window commands
 * depend on that answer. On destruction the children go before the client.
 */
#include "framework/MDIFrameWnd.h"

#include "framework/CmdUI.h"
#include "framework/Document.h"
#include "framework/MDIChildWnd.h"
#include "framework/Menu.h"
#include "framework/WinApp.h"

#include <vector>

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnWindowCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnUpdateWindowCommand)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    if (!CFrameWnd::LoadFrame(resourceId, style, parent, context))
        return FALSE;
    // This is the menu MDISetMenu falls back on, so it is read before any child can put in its own
    // through a later activation.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCTA cs, CCreateContext*)
{
    // The popup found here is where the client lists its open children; without one, the client is
    // created with no such list.
    HMENU windowMenu = GetWindowMenuPopup(cs->hMenu);
    return CreateClient(cs, windowMenu != nullptr ? CMenu::FromHandle(windowMenu) : nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCTA cs, CMenu* windowMenu)
{
    CLIENTCREATESTRUCT client{};
    client.hWindowMenu = windowMenu != nullptr ? windowMenu->GetSafeHmenu() : nullptr;
    // The client numbers its children upwards from this id, so command ids must stay clear of that
    // range.
    client.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES;
    // The frame's scroll bars belong to the client.
    style |= cs->style & (WS_HSCROLL | WS_VSCROLL);
    // With WS_VSCROLL in cs->style, for example, the client gets the bar and the frame loses it,
    // so that it is not shown twice. SWP_FRAMECHANGED makes the system work out the frame's
    // borders again.
    if (cs->style & (WS_HSCROLL | WS_VSCROLL))
        ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0, SWP_FRAMECHANGED);
    m_hWndMDIClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "mdiclient", nullptr, style, 0, 0, 0, 0, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                        AfxGetInstanceHandle(), &client);
    return m_hWndMDIClient != nullptr;
}

void CMDIFrameWnd::OnDestroy()
{
    // The children go first, each through the client. Wine's client lets go
    // of its records when it is destroyed, and a child destroyed after it
    // mends the Window menu from the freed records: it renumbers windows at
    // random, other processes' windows too.
    if (m_hWndMDIClient != nullptr) {
        // The handles are gathered first because each destruction changes the sibling chain being
        // walked. IsWindow then skips any child that went along with an earlier one.
        std::vector<HWND> children;
        for (HWND h = ::GetWindow(m_hWndMDIClient, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            if (::GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_MDICHILD)
                children.push_back(h);
        for (HWND child : children)
            if (::IsWindow(child))
                ::SendMessageA(m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
    }
    CFrameWnd::OnDestroy();
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU menuBar)
{
    if (menuBar == nullptr)
        return nullptr;
    int count = ::GetMenuItemCount(menuBar);
    // Searches from the right, where the Window menu usually stands, and takes the first popup
    // with an item in the standard window command range. A nested popup reports -1 as its id,
    // which as a UINT lies above the range.
    for (int i = count - 1; i >= 0; --i) {
        HMENU popup = ::GetSubMenu(menuBar, i);
        if (popup == nullptr)
            continue;
        int items = ::GetMenuItemCount(popup);
        for (int j = 0; j < items; ++j) {
            UINT id = ::GetMenuItemID(popup, j);
            if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_TILE_VERT)
                return popup;
        }
    }
    return nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const
{
    BOOL zoomed = FALSE;
    auto active = reinterpret_cast<HWND>(
        ::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&zoomed)));
    // The flag is written even when no child is active, and is then FALSE, so callers need not
    // preset it.
    if (maximized != nullptr)
        *maximized = active != nullptr && zoomed;
    // Only a child with a permanent CMDIChildWnd object counts; any other active window gives
    // nullptr.
    CWnd* wnd = active != nullptr ? FromHandlePermanent(active) : nullptr;
    return wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(wnd) : nullptr;
}

void CMDIFrameWnd::MDISetMenu(HMENU menu, HMENU windowMenu)
{
    if (m_hWndMDIClient == nullptr)
        return;
    // A null menu means the default one, and a null windowMenu is looked up in the chosen bar, so
    // PutMenu can pass nullptr and the list of children moves to the new menu.
    if (menu == nullptr)
        menu = m_hMenuDefault;
    if (windowMenu == nullptr)
        windowMenu = GetWindowMenuPopup(menu);
    ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
                   reinterpret_cast<LPARAM>(windowMenu));
    ::DrawMenuBar(m_hWnd);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    // With no child open, the frame itself is the active frame, so the result is not null.
    if (CMDIChildWnd* child = MDIGetActive())
        return child;
    return this;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    // A maximized child's title is shown by the system beside the frame's.
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    // The document's name is added only for a child that is not maximized; otherwise it would
    // appear twice. In the other cases nullptr is passed.
    CDocument* doc = child != nullptr && !maximized ? child->GetActiveDocument() : nullptr;
    UpdateFrameTitleForDocument(addToTitle && doc != nullptr ? static_cast<const char*>(doc->GetTitle()) : nullptr);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) {
        // The active child's accelerators first, then the MDI keys, then the frame's.
        CMDIChildWnd* child = MDIGetActive();
        if (child != nullptr && child->PreTranslateMessage(msg))
            return TRUE;
        // Handles the MDI system keys such as Ctrl+F4 and Ctrl+F6, which would otherwise not reach
        // the client as commands.
        if (m_hWndMDIClient != nullptr && ::TranslateMDISysAccel(m_hWndMDIClient, msg))
            return TRUE;
    }
    return CFrameWnd::PreTranslateMessage(msg);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // DefFrameProc needs the client's handle to pass on menu, focus and sizing messages. The
    // member is null until CreateClient has run, which the function accepts.
    return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

void CMDIFrameWnd::OnWindowCommand(UINT id)
{
    // The message map sends a whole id range here, so ids in it without a case are quietly
    // ignored.
    switch (id) {
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        break;
    case ID_WINDOW_CASCADE:
        MDICascade();
        break;
    case ID_WINDOW_TILE_HORZ:
        MDITile(MDITILE_HORIZONTAL);
        break;
    case ID_WINDOW_TILE_VERT:
        MDITile(MDITILE_VERTICAL);
        break;
    default:
        break;
    }
}

void CMDIFrameWnd::OnUpdateWindowCommand(CCmdUI* ui)
{
    // Arranging makes sense only with a child open, so these commands are greyed when there is
    // none.
    ui->Enable(MDIGetActive() != nullptr);
}

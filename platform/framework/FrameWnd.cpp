#include "framework/FrameWnd.h"

#include "framework/CmdUI.h"
#include "framework/CreateContext.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/Menu.h"
#include "framework/ThreadState.h"
#include "framework/View.h"
#include "framework/WinApp.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_INITMENUPOPUP()
    ON_WM_QUERYENDSESSION()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUIMessage)
END_MESSAGE_MAP()

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

CFrameWnd::CFrameWnd()
{
    GetThreadState().frames.push_back(this);
}

CFrameWnd::~CFrameWnd()
{
    auto& frames = GetThreadState().frames;
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return TRUE;
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

BOOL CFrameWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect, CWnd* parent,
                       const char* menuName, DWORD exStyle, CCreateContext* context)
{
    m_strTitle = title != nullptr ? title : "";
    HMENU menu = nullptr;
    if (menuName != nullptr && !(style & WS_CHILD)) {
        menu = ::LoadMenuA(AfxGetResourceHandle(), menuName);
        if (menu == nullptr)
            return FALSE;
    }
    int x = rect.left;
    int y = rect.top;
    int width = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
    int height = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (!CreateEx(exStyle, className, title, style, x, y, width, height, HandleOf(parent), menu, context)) {
        if (menu != nullptr)
            ::DestroyMenu(menu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDHelp = resourceId;
    HINSTANCE module = AfxGetResourceHandle();
    auto name = MAKEINTRESOURCEA(resourceId);

    // The title is the document string's first part.
    char text[512] = {};
    if (LoadStringA(module, resourceId, text, sizeof text) > 0)
        if (char* end = std::strchr(text, '\n'))
            *end = '\0';
    HICON icon = FindResourceA(module, name, reinterpret_cast<LPCSTR>(RT_GROUP_ICON)) != nullptr
                     ? LoadIconA(module, name)
                     : nullptr;
    const char* className = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), icon);
    bool hasMenu = FindResourceA(module, name, reinterpret_cast<LPCSTR>(RT_MENU)) != nullptr;
    // A failed creation has destroyed the window and, through PostNcDestroy, this object.
    if (!Create(className, text, style, rectDefault, parent, hasMenu ? name : nullptr, 0, context))
        return FALSE;
    m_hMenuDefault = ::GetMenu(m_hWnd);
    if (FindResourceA(module, name, reinterpret_cast<LPCSTR>(RT_ACCELERATOR)) != nullptr)
        LoadAccelTable(name);
    if (context == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(const char* name)
{
    m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), name);
    return m_hAccelTable != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCTA cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
    if (!OnCreateClient(cs, context))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTA, CCreateContext* context)
{
    if (context != nullptr && context->m_pNewViewClass != nullptr)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    if (view == nullptr) {
        delete object;
        return nullptr;
    }
    RECT none{0, 0, 0, 0};
    // A view that fails to create deletes itself.
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, none, this, id, context))
        return nullptr;
    return view;
}

void CFrameWnd::OnDestroy()
{
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::OnClose()
{
    CDocument* doc = GetActiveDocument();
    if (doc != nullptr && !doc->CanCloseFrame(this))
        return;
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        // Closing the main window closes the application.
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        if (app->m_pMainWnd == nullptr)
            return;   // closing the documents took the window
    }
    if (doc != nullptr && m_hWnd != nullptr)
        doc->PreCloseFrame(this);
    DestroyWindow();
}

BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this)
        return app->SaveAllModified();
    return TRUE;
}

void CFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr)
        return;
    HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    if (pane == nullptr)
        return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    ::MoveWindow(pane, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
}

void CFrameWnd::OnSetFocus(CWnd* old)
{
    if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(old);
}

void CFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CWnd::OnActivate(state, other, minimized);
    if (m_pViewActive != nullptr)
        m_pViewActive->OnActivateFrame(state, this);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* dc)
{
    // A view that fills the client area paints it all.
    if (m_pViewActive != nullptr && m_pViewActive->GetDlgCtrlID() == static_cast<int>(AFX_IDW_PANE_FIRST))
        return TRUE;
    return CWnd::OnEraseBkgnd(dc);
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* old = m_pViewActive;
    if (view == old)
        return;
    m_pViewActive = nullptr;
    if (notify && old != nullptr)
        old->OnActivateView(FALSE, view, old);
    m_pViewActive = view;
    if (notify && view != nullptr)
        view->OnActivateView(TRUE, view, old);
    m_bTitleDue = true;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CFrameWnd* frame = GetActiveFrame();
    CView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    return view != nullptr ? view->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int showCommand)
{
    if (showCommand == -1) {
        if (!IsWindowVisible())
            showCommand = SW_SHOWNORMAL;
        else if (IsIconic())
            showCommand = SW_RESTORE;
    }
    if (showCommand != -1) {
        ShowWindow(showCommand);
        BringWindowToTop();
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible)
{
    CView* view = GetActiveView();
    if (view == nullptr) {
        CWnd* pane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CView))) {
            view = static_cast<CView*>(pane);
            SetActiveView(view, FALSE);
        }
    }
    if (makeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        int showCommand = -1;
        if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this)
            showCommand = app->m_nCmdShow;
        ActivateFrame(showCommand);
        if (view != nullptr)
            view->OnActivateView(TRUE, view, view);
    }
    if (doc != nullptr)
        doc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* doc = GetActiveDocument();
    UpdateFrameTitleForDocument(addToTitle && doc != nullptr ? static_cast<const char*>(doc->GetTitle())
                                                             : nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(const char* docName)
{
    CString title = m_strTitle;
    if (docName != nullptr && *docName != '\0') {
        CString name = docName;
        if (m_nWindow > 0) {
            CString number;
            number.Format(":%d", m_nWindow);
            name += number;
        }
        title = m_strTitle.IsEmpty() ? name : m_strTitle + " - " + name;
    }
    CString current;
    GetWindowText(current);
    if (current != title)
        SetWindowText(title);
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    if (m_bTitleDue) {
        m_bTitleDue = false;
        OnUpdateFrameTitle(TRUE);
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUIMessage(WPARAM, LPARAM)
{
    OnIdleUpdateCmdUI();
    return 0;
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu)
{
    CWnd::OnInitMenuPopup(popup, index, sysMenu);
    if (sysMenu)
        return;
    CCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = popup->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = popup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue;   // separators and sub-menus
        state.m_pSubMenu = nullptr;
        state.DoUpdate(this, m_bAutoMenuEnable);
        // A handler may have added or removed items.
        UINT count = popup->GetMenuItemCount();
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= state.m_nIndexMax - count;
            while (state.m_nIndex < count && popup->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = count;
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CFrameWnd* frame = GetActiveFrame();
    CView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    if (view != nullptr && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (frame != nullptr && frame != this && frame->CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) {
        HACCEL accelerators = GetDefaultAccelerator();
        if (accelerators != nullptr && ::TranslateAcceleratorA(m_hWnd, accelerators, msg))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

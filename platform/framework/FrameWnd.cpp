/*
 * Runs a frame window from creation to self-deletion and ties it to its views, document, bars,
 * menu and application. LoadFrame collects the resources and calls Create; the resulting WM_CREATE
 * passes through OnCreateHelper, which makes the client view and then does the first layout. From
 * then on m_pViewActive decides where focus, commands and the title's document come from. Title
 * changes are only marked in SetActiveView and carried out at idle time. Closing asks the document
 * or the application first, and destruction ends in PostNcDestroy.
 */
#include "framework/FrameWnd.h"

#include "framework/BarLayout.h"
#include "framework/CmdUI.h"
#include "framework/ControlBar.h"
#include "framework/CreateContext.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/Menu.h"
#include "framework/StatusBar.h"
#include "framework/ThreadState.h"
#include "framework/View.h"
#include "framework/WinApp.h"

#include <commctrl.h>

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
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUIMessage)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateToggleBar)
END_MESSAGE_MAP()

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

CFrameWnd::CFrameWnd()
{
    // The frame is listed from construction, before it has a window, so code that walks the list
    // can meet a null m_hWnd. The destructor takes it out again.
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

// Frames must therefore be allocated with new, and a pointer to one is dead once its window has
// been destroyed.
void CFrameWnd::PostNcDestroy()
{
    delete this;
}

BOOL CFrameWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect, CWnd* parent,
                       const char* menuName, DWORD exStyle, CCreateContext* context)
{
    m_strTitle = title != nullptr ? title : "";
    HMENU menu = nullptr;
    // For a child window Windows reads the menu argument as the child's id, so no menu is loaded
    // there.
    if (menuName != nullptr && !(style & WS_CHILD)) {
        menu = ::LoadMenuA(AfxGetResourceHandle(), menuName);
        if (menu == nullptr)
            return FALSE;
    }
    int x = rect.left;
    int y = rect.top;
    // The left edge alone decides whether both sizes are left to Windows. With rectDefault the
    // plain subtraction would be 0 - CW_USEDEFAULT, which overflows.
    int width = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
    int height = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
    // After a failure only locals may be used: PostNcDestroy may already have deleted this frame.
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
    // A string such as "Editor\nText" is cut to "Editor"; a missing string leaves the title empty.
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
    // Remembered so that OnDestroy can put the frame's own menu back if another one is showing by
    // then.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    if (FindResourceA(module, name, reinterpret_cast<LPCSTR>(RT_ACCELERATOR)) != nullptr)
        LoadAccelTable(name);
    // With a context this is left to InitialUpdateFrame, which sends the same message when it
    // makes the frame visible.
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
    // lpCreateParams is the context that Create passed on; it is null for a frame made without
    // one.
    return OnCreateHelper(cs, static_cast<CCreateContext*>(cs->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCTA cs, CCreateContext* context)
{
    // Returning -1 from WM_CREATE makes Windows destroy the window and the creation fail. The
    // client comes before the layout so that the pane exists when room is shared out.
    if (!OnCreateClient(cs, context))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTA, CCreateContext* context)
{
    // No context or no view class is not an error: the frame then simply has no client view.
    if (context != nullptr && context->m_pNewViewClass != nullptr)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    // An object that is not a window is deleted here, since no window would ever do it. A null
    // object takes the same path, where delete does nothing.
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
    // Cleared before the children go, so that later focus, activation and command messages do not
    // reach a view that is being destroyed.
    m_pViewActive = nullptr;
    // A window destroys the menu it carries: a document's shared menu must
    // not go with it. The frame hears of its destruction before its children,
    // which all still exist then and so cannot tell which of them is the last.
    if (m_hMenuDefault != nullptr && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    CWnd::OnDestroy();
}

void CFrameWnd::OnClose()
{
    CDocument* doc = GetActiveDocument();
    // The document can refuse, and nothing has been changed at this point.
    if (doc != nullptr && !doc->CanCloseFrame(this))
        return;
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        // Closing the main window closes the application.
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        // This asks the application rather than a member, because the frame itself may have been
        // deleted by the line above.
        if (app->m_pMainWnd == nullptr)
            return;   // closing the documents took the window
        // They took the active document with its frames too.
        doc = GetActiveDocument();
    }
    // The document is told while the frame and its views still exist.
    if (doc != nullptr && m_hWnd != nullptr)
        doc->PreCloseFrame(this);
    DestroyWindow();
}

BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* app = AfxGetApp();
    // The main window answers for all documents; FALSE asks Windows not to end the session. Other
    // frames simply agree.
    if (app != nullptr && app->m_pMainWnd == this)
        return app->SaveAllModified();
    return TRUE;
}

void CFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A minimized frame has no useful client area to share out; the size message on restoring lays
    // it out again.
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // A bar that re-lays out while being placed must not start another round.
    if (m_hWnd == nullptr || m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = true;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    m_bInRecalcLayout = false;
}

// Passes one layout record from child to child; each bar takes its strip off layout.rect and the
// pane gets the remainder. In a client area of 800 by 600, a bar of 28 at the top and one of 20 at
// the bottom leave the pane 0, 28, 800, 580. Z order decides which bar gets the full edge where
// two meet.
void CFrameWnd::RepositionBars(UINT first, UINT last, UINT leftOverId, UINT flags, LPRECT paramRect,
                               LPCRECT clientRect, BOOL stretch)
{
    AFX_SIZEPARENTPARAMS layout{};
    if (clientRect != nullptr)
        layout.rect = *clientRect;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    layout.bStretch = stretch;
    bool query = (flags & reposQuery) != 0;
    // A null hDWP marks a query, in which nothing is moved. The 8 is a starting capacity that
    // Windows enlarges when more windows are deferred.
    layout.hDWP = query ? nullptr : ::BeginDeferWindowPos(8);
    HWND leftOver = nullptr;
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        auto id = static_cast<UINT>(::GetDlgCtrlID(child));
        if (id == leftOverId)
            leftOver = child;
        else if (id >= first && id <= last)
            ::SendMessageA(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (query) {
        if (paramRect != nullptr)
            *paramRect = layout.rect;
        return;
    }
    // The pane is placed after the loop, because it can come before some bars in Z order and the
    // remaining rectangle is final only now.
    if (leftOver != nullptr)
        RepositionWindow(layout, leftOver, layout.rect);
    // Deferring can fail and leave the handle null. Otherwise the collected moves take effect
    // together here.
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId)
{
    struct Edge
    {
        UINT id;
        DWORD align;
        DWORD border;   // the line towards the client
    };
    static const Edge edges[] = {
        {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP, CBRS_BORDER_BOTTOM},
        {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM, CBRS_BORDER_TOP},
        {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT, CBRS_BORDER_RIGHT},
        {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT, CBRS_BORDER_LEFT},
    };
    // An edge needs consent from both sides: a bar allowing top and left in a frame allowing left
    // and right goes to the left. The table order settles ties when dockBarId is 0.
    DWORD allowed = bar->m_dwDockStyle & m_dwDockStyle;
    const Edge* chosen = nullptr;
    for (const Edge& edge : edges)
        if (dockBarId != 0 ? edge.id == dockBarId : (allowed & edge.align) != 0) {
            chosen = &edge;
            break;
        }
    ASSERT(chosen != nullptr && (allowed & chosen->align));
    if (chosen == nullptr)
        return;
    bar->m_pDockSite = this;
    // The old edge, border and floating bits go first; otherwise a bar moved from top to left
    // would carry both alignments.
    DWORD style = bar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_FLOATING);
    bar->SetBarStyle(style | chosen->align | chosen->border);
    if (m_hWnd != nullptr)
        RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay)
{
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    // With delay the caller can switch several bars and then call RecalcLayout once.
    if (!delay)
        RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const
{
    CWnd* wnd = GetDescendantWindow(static_cast<int>(id), TRUE);
    // Some other window may carry this id, so the kind is checked before the static_cast.
    return wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CControlBar)) ? static_cast<CControlBar*>(wnd) : nullptr;
}

void CFrameWnd::OnToggleBar(UINT id)
{
    // The command's id doubles as the bar's window id, so the handler needs no table. A new bar in
    // this range must be created with its command's id.
    if (CControlBar* bar = GetControlBar(id))
        ShowControlBar(bar, !bar->IsVisible());
}

void CFrameWnd::OnUpdateToggleBar(CCmdUI* ui)
{
    CControlBar* bar = GetControlBar(ui->m_nID);
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar != nullptr && bar->IsVisible());
}

// --- message strings ----------------------------------------------------------

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::GetMessageString(UINT id, CString& text) const
{
    // The idle text comes from the status bar class and not from the string table.
    if (id == AFX_IDS_IDLEMESSAGE) {
        text = CStatusBar::IdleMessage();
        return;
    }
    char buffer[512] = {};
    ::LoadStringA(AfxGetResourceHandle(), id, buffer, sizeof buffer);
    if (char* end = std::strchr(buffer, '\n'))
        *end = '\0';
    text = buffer;
}

void CFrameWnd::SetMessageText(UINT id)
{
    SendMessage(WM_SETMESSAGESTRING, id);
}

void CFrameWnd::SetMessageText(const char* text)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text));
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // The id is recorded even without a message bar, and the previous one is returned so that a
    // sender can restore it.
    UINT previous = m_nIDLastMessage;
    m_nIDLastMessage = static_cast<UINT>(wParam);
    CWnd* bar = GetMessageBar();
    if (bar == nullptr)
        return previous;
    CString text;
    // A nonzero id wins over the text pointer. With both zero the text stays empty, which clears
    // the bar.
    if (wParam != 0)
        GetMessageString(static_cast<UINT>(wParam), text);
    else if (lParam != 0)
        text = reinterpret_cast<const char*>(lParam);
    if (auto* status = dynamic_cast<CStatusBar*>(bar))
        status->SetPaneText(0, text);
    else
        bar->SetWindowText(text);
    return previous;
}

void CFrameWnd::OnMenuSelect(UINT item, UINT flags, HMENU menu)
{
    CWnd::OnMenuSelect(item, flags, menu);
    if (flags == 0xFFFF && menu == nullptr)
        SetMessageText(AFX_IDS_IDLEMESSAGE);   // the menu closed
    else if (!(flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU)))
        SetMessageText(item);
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Tool tips of the bars' buttons: the command's string after its '\n'.
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        UINT id = static_cast<UINT>(header->idFrom);
        // With TTF_IDISHWND, idFrom holds the tool's window handle instead of a command id, so the
        // id is read from that window.
        if (info->uFlags & TTF_IDISHWND)
            id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
        char buffer[512] = {};
        ::LoadStringA(AfxGetResourceHandle(), id, buffer, sizeof buffer);
        const char* tip = std::strchr(buffer, '\n');
        // For "Open a file\nOpen" the tip is "Open"; without a '\n' it is empty. The text is cut
        // to fit szText and lpszText points there, because buffer ends with this call.
        lstrcpynA(info->szText, tip != nullptr ? tip + 1 : "", sizeof info->szText);
        info->lpszText = info->szText;
        *result = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

void CFrameWnd::OnSetFocus(CWnd* old)
{
    // The frame hands the keyboard on to its view and keeps the focus itself when there is no view
    // with a window.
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

// Returning TRUE reports the background as erased, which avoids a flash of background colour
// before the view paints.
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
    // While the old view is being told, the frame has no active view; the new one is in place
    // before it is told in turn. Handlers that call GetActiveView depend on this order.
    m_pViewActive = nullptr;
    if (notify && old != nullptr)
        old->OnActivateView(FALSE, view, old);
    m_pViewActive = view;
    if (notify && view != nullptr)
        view->OnActivateView(TRUE, view, old);
    // The title waits for the next idle update, so several switches in a row cost one title
    // change.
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
    // -1 means work it out: a hidden frame is shown, a minimized one restored. A frame already
    // visible and not minimized keeps -1 and is left alone, without being brought to the top.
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
        // The first pane may be something other than a view, a splitter for instance; then no view
        // is made active here.
        if (pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CView))) {
            view = static_cast<CView*>(pane);
            // No notification yet: the view must get its initial update first and is told of its
            // activation further down.
            SetActiveView(view, FALSE);
        }
    }
    if (makeVisible) {
        // The views get their initial update before the frame is shown, so they do not first
        // appear without content.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        int showCommand = -1;
        if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this)
            showCommand = app->m_nCmdShow;
        ActivateFrame(showCommand);
        if (view != nullptr)
            view->OnActivateView(TRUE, view, view);
    }
    // The counts come before the title, because the title includes m_nWindow.
    if (doc != nullptr)
        doc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    // Without this style the caption belongs to whoever set it and is not touched.
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* doc = GetActiveDocument();
    UpdateFrameTitleForDocument(addToTitle && doc != nullptr ? static_cast<const char*>(doc->GetTitle())
                                                             : nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(const char* docName)
{
    // With the title "Editor", document "a.txt" and m_nWindow 2 the caption becomes "Editor -
    // a.txt:2"; with an empty title it is "a.txt:2". Without a document name the title stands
    // alone.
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
    // Comparing first spares a needless caption repaint.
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
    // The system menu's items are kept up to date by Windows, not by command handlers.
    if (sysMenu)
        return;
    CCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = popup->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = popup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        // GetMenuItemID gives 0 for a separator and -1 for a sub-menu; neither is a command to
        // update.
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue;   // separators and sub-menus
        state.m_pSubMenu = nullptr;
        state.DoUpdate(this, m_bAutoMenuEnable);
        // A handler may have added or removed items.
        UINT count = popup->GetMenuItemCount();
        // When items vanish, the index steps back by their number. Going from 10 items to 7 at
        // index 5 gives 2, and the loop goes on at 3 unless item 2 still has the same id and is
        // passed over too. Some items may be updated twice, which is why update handlers should
        // bear repetition.
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= state.m_nIndexMax - count;
            while (state.m_nIndex < count && popup->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        // Items added by a handler extend the loop, so those behind the index get their update as
        // well.
        state.m_nIndexMax = count;
    }
}

BOOL CFrameWnd::RouteInside(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CView* view = GetActiveView();
    if (view != nullptr && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The base class is named explicitly to search just this frame's map; the virtual OnCmdMsg
    // would walk the focus chain again and go on to the application.
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CFrameWnd* frame = GetActiveFrame();
    // Frames nested in this one (in splitter panes, docked) that hold the
    // focus come first, the innermost first.
    HWND focus = ::GetFocus();
    if (focus != nullptr && ::IsChild(m_hWnd, focus)) {
        // Climbs from the focus window's parent towards this frame, which makes the innermost
        // nested frame first. The active frame is skipped because its turn comes below.
        for (HWND h = ::GetParent(focus); h != nullptr && h != m_hWnd; h = ::GetParent(h)) {
            CWnd* wnd = FromHandlePermanent(h);
            if (wnd == nullptr || !wnd->IsFrameWnd() || wnd == frame)
                continue;
            if (static_cast<CFrameWnd*>(wnd)->RouteInside(nID, nCode, pExtra, pHandlerInfo))
                return TRUE;
        }
    }
    CView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    if (view != nullptr && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The qualified call searches the active frame's own map. A virtual call would start its whole
    // route and reach the application before this frame had its turn.
    if (frame != nullptr && frame != this && frame->CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    // The application comes last, so views and frames can override its commands.
    return app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    // Only key messages can match an accelerator. A match sends its command to this frame, and
    // TRUE keeps the key from also being dispatched as typing.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) {
        HACCEL accelerators = GetDefaultAccelerator();
        if (accelerators != nullptr && ::TranslateAcceleratorA(m_hWnd, accelerators, msg))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

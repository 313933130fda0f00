// CFrameWnd: a top-level frame around views, or a frame that is a child
// window of another window (a frame in a splitter pane, a docked frame). It
// routes commands to the frames nested in it that hold the focus, then to
// its active view, its own map and the application; updates menu items
// before they open (disabling commands nobody handles while
// m_bAutoMenuEnable is set); translates its accelerators; keeps its title in
// step with the active document (FWS_ADDTOTITLE).
//
// Layout (RecalcLayout): every child but the client pane gets WM_SIZEPARENT
// in Z order and takes its strip from the edges of what is left (control
// bars, docked frames; BarLayout.h); the pane window AFX_IDW_PANE_FIRST gets
// the rest. Docking puts a bar at one of the four edges. Message strings
// (WM_SETMESSAGESTRING, menu selection, tool-bar fly-by) go to pane 0 of the
// status bar AFX_IDW_STATUS_BAR.
// MDI and splitters build on the virtual hooks RecalcLayout,
// OnCreateClient, GetActiveFrame and OnUpdateFrameTitle.
#pragma once

#include "framework/BarStyles.h"
#include "framework/Wnd.h"

class CCmdUI;
class CControlBar;
class CDocument;
class CView;

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const RECT rectDefault;   // CW_USEDEFAULT everywhere

    BOOL Create(const char* className, const char* title, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr, const char* menuName = nullptr,
                DWORD exStyle = 0, CCreateContext* context = nullptr);
    // Menu, accelerators, icon and title from one resource id.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    BOOL LoadAccelTable(const char* name);

    BOOL IsFrameWnd() const override { return TRUE; }
    // The frame whose view is active (MDI frames answer their active child).
    virtual CFrameWnd* GetActiveFrame() { return this; }
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual void ActivateFrame(int showCommand = -1);
    virtual void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    virtual void RecalcLayout(BOOL notify = TRUE);
    // Lays out the children with ids first..last around the pane leftOverId
    // in clientRect (the client area when nullptr); with reposQuery nothing
    // moves and paramRect gets the room the pane would have.
    enum RepositionFlags { reposDefault = 0, reposQuery = 1 };
    void RepositionBars(UINT first, UINT last, UINT leftOverId, UINT flags = reposDefault,
                        LPRECT paramRect = nullptr, LPCRECT clientRect = nullptr, BOOL stretch = TRUE);

    // Control bars. EnableDocking: the edges (CBRS_ALIGN_ bits) bars may dock at.
    void EnableDocking(DWORD dockStyle) { m_dwDockStyle |= dockStyle & CBRS_ALIGN_ANY; }
    // Docks bar at the edge of dockBarId (AFX_IDW_DOCKBAR_TOP ...), or at the
    // first edge both allow (top, bottom, left, right) for 0.
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0);
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay = FALSE);
    CControlBar* GetControlBar(UINT id) const;
    // The status bar that shows message strings, or nullptr.
    virtual CWnd* GetMessageBar();
    // The status text of a command: its string resource up to the first '\n'.
    virtual void GetMessageString(UINT id, CString& text) const;
    // Shows the status text of id (0: text itself) in the message bar.
    void SetMessageText(UINT id);
    void SetMessageText(const char* text);
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    void UpdateFrameTitleForDocument(const char* docName);
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const char* title) { m_strTitle = title; }
    // The accelerators PreTranslateMessage uses.
    virtual HACCEL GetDefaultAccelerator() { return m_hAccelTable; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;   // frames delete themselves

    BOOL m_bAutoMenuEnable = TRUE;  // menu items of commands without a handler are disabled
    int m_nWindow = 0;              // number of this frame among its document's frames, 0 for one
    UINT m_nIDHelp = 0;             // the resource id it was loaded from
    HACCEL m_hAccelTable = nullptr;
    HMENU m_hMenuDefault = nullptr;
    DWORD m_dwDockStyle = 0;        // edges bars may dock at
    UINT m_nIDLastMessage = 0;      // the message string shown last

protected:
    DECLARE_MESSAGE_MAP()

    // Creates the client: the context's view, with the first pane's id.
    virtual BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context);
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    // The creation steps after the window exists: the client, then the layout.
    int OnCreateHelper(LPCREATESTRUCTA cs, CCreateContext* context);
    // The route inside this frame: its active view, then its own map.
    BOOL RouteInside(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // The idle hook: the title when it is due; control bars add their own updates.
    virtual void OnIdleUpdateCmdUI();

    int OnCreate(LPCREATESTRUCTA cs);
    void OnDestroy();
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* old);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
    BOOL OnQueryEndSession();
    void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    LRESULT OnIdleUpdateCmdUIMessage(WPARAM, LPARAM);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    void OnToggleBar(UINT id);
    void OnUpdateToggleBar(CCmdUI* ui);

    CString m_strTitle;
    CView* m_pViewActive = nullptr;
    bool m_bTitleDue = false;
    bool m_bInRecalcLayout = false;
};

// CFrameWnd: a top-level (or docked) frame around views. It routes commands
// to its active view first, then its own map, then the application;
// updates menu items before they open (disabling commands nobody handles
// while m_bAutoMenuEnable is set); translates its accelerators; keeps its
// title in step with the active document (FWS_ADDTOTITLE). Control bars,
// MDI and splitters build on the virtual hooks RecalcLayout,
// OnCreateClient, GetActiveFrame and OnUpdateFrameTitle.
#pragma once

#include "framework/Wnd.h"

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
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    void UpdateFrameTitleForDocument(const char* docName);
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const char* title) { m_strTitle = title; }
    // The accelerators PreTranslateMessage uses.
    virtual HACCEL GetDefaultAccelerator() { return m_hAccelTable; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;   // frames delete themselves

    BOOL m_bAutoMenuEnable = TRUE;  // menu items of commands without a handler are disabled
    int m_nWindow = 0;              // number of this frame among its document's frames, 0 for one
    UINT m_nIDHelp = 0;             // the resource id it was loaded from
    HACCEL m_hAccelTable = nullptr;
    HMENU m_hMenuDefault = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

    // Creates the client: the context's view, with the first pane's id.
    virtual BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context);
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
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
    LRESULT OnIdleUpdateCmdUIMessage(WPARAM, LPARAM);

    CString m_strTitle;
    CView* m_pViewActive = nullptr;
    bool m_bTitleDue = false;
};

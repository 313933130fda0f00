// CMDIChildWnd: a frame inside an MDI frame's client. While it is the active
// child its menu (its template's shared menu, else the frame's default)
// is the MDI frame's menu, and its accelerators are translated first; when
// the last child goes, the frame gets its default menu back. It is destroyed
// through the MDI client, which then activates the next child.
#pragma once

#include "framework/FrameWnd.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();

    // parent: the MDI frame (the application's main window when nullptr).
    virtual BOOL Create(const char* className, const char* title,
                        DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CMDIFrameWnd* parent = nullptr, CCreateContext* context = nullptr);
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
    BOOL DestroyWindow() override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy() { DestroyWindow(); }
    void MDIMaximize();
    void MDIRestore();

    void ActivateFrame(int showCommand = -1) override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HMENU m_hMenuShared = nullptr;   // the menu while active (not owned)

protected:
    DECLARE_MESSAGE_MAP()

    // Puts this child's menu, or the default one, into the MDI frame.
    void PutMenu(BOOL active);

    int OnCreate(LPCREATESTRUCTA cs);
    CCreateContext* m_pCreateContext = nullptr;   // for WM_CREATE of the window Create makes
    void OnDestroy();
    LRESULT OnMDIActivateMessage(WPARAM wParam, LPARAM lParam);
};

// The docking frame: a second MDI frame, made a child of the main frame and
// docked along its right edge, whose client holds the docked Vaz Evedudavi
// list. It never takes the activation from the main frame, and remembers
// which docked list view holds the keyboard (the key target) so that keys
// typed while the main frame is active reach it.
#pragma once

#include "app/DockSizer.h"
#include "framework/MDIFrameWnd.h"

class CCommonView;

class CDockingFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CDockingFrame)
public:
    static constexpr int kDefaultDockedWidth = 200;

    CDockingFrame();
    ~CDockingFrame() override;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    // The frame loaded without a menu: title, icon, accelerators of the id.
    BOOL LoadFrame(UINT resourceId, DWORD style = 0, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    BOOL CreateClient(LPCREATESTRUCTA cs, CMenu* windowMenu) override;
    virtual BOOL CreateClientWindow(LPCREATESTRUCTA cs, CMenu* windowMenu);
    // A width of at least 20 pixels and, with the main frame there, at
    // most its client width (a restored record may hold anything).
    virtual void SetDockedWidth(int width);

    int GetDockedWidth() const { return m_nDockedWidth; }
    // The docked list that holds the keyboard, nullptr when none.
    CCommonView* GetKeyTarget() const { return m_bKeyTarget ? m_pKeyTarget : nullptr; }
    void SetKeyTarget(CCommonView* target);
    HACCEL GetAccelerator() const { return m_hAccelTable; }

    CDockSizer m_dockSizer;
    int m_bKeyTarget = 0;
    CCommonView* m_pKeyTarget = nullptr;
    int m_nDockedWidth = 0;

protected:
    void PostNcDestroy() override;
    BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context) override;
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCTA cs);
    // The main frame's layout: while shown, the strip of the docked width at
    // the right of the room that is left; hidden, no room at all.
    LRESULT OnSizeParent(WPARAM, LPARAM lParam);
    void OnWindowPosChanging(WINDOWPOS* pos);
    void OnSize(UINT type, int cx, int cy);
    int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
};

// The one docking frame, nullptr when there is none.
extern CDockingFrame* g_pDockingFrame;

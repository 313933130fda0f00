// CMDIFrameWnd: the frame of a multiple-document interface. Its client pane
// is the system's MDI client window (CreateClient, which a derived frame may
// replace), laid out like any pane among the frame's control bars. Commands
// go to the active child frame (its view, then its own map) before the
// frame's own map. The frame's menu is the active child's menu (its
// template's), or the frame's default menu while no child is open; the
// "Window" popup of the menu in use lists the children.
#pragma once

#include "framework/FrameWnd.h"

class CMDIChildWnd;

// Commands of the Window menu.
constexpr UINT ID_WINDOW_NEW = 0xE130;
constexpr UINT ID_WINDOW_ARRANGE = 0xE131;
constexpr UINT ID_WINDOW_CASCADE = 0xE132;
constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
constexpr UINT ID_WINDOW_TILE_VERT = 0xE134;
// The MDI client numbers its children's Window-menu entries from here.
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();

    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    // Creates the MDI client with windowMenu as the menu that lists the children.
    virtual BOOL CreateClient(LPCREATESTRUCTA cs, CMenu* windowMenu);
    // The popup of menuBar that holds the Window commands, or nullptr.
    virtual HMENU GetWindowMenuPopup(HMENU menuBar);

    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* child) { ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(HandleOf(child)), 0); }
    void MDINext() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
    void MDIPrev() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
    void MDIMaximize(CWnd* child) { ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(HandleOf(child)), 0); }
    void MDIRestore(CWnd* child) { ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(HandleOf(child)), 0); }
    void MDICascade() { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
    void MDITile(int how = MDITILE_HORIZONTAL) { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(how), 0); }
    void MDIIconArrange() { ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
    // Puts menu in the frame (windowMenu: its popup that lists the children).
    void MDISetMenu(HMENU menu, HMENU windowMenu);

    CFrameWnd* GetActiveFrame() override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND m_hWndMDIClient = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

    BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context) override;
    void OnDestroy();
    void OnWindowCommand(UINT id);
    void OnUpdateWindowCommand(CCmdUI* ui);
};

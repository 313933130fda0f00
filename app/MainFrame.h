// The main frame: the MDI frame of Navigator and archive windows, with the
// docking frame at its right edge, and the framework's main window. Its
// close and end-session paths belong to the application's main frame only;
// the DDE thread's hidden frame of the same class just ends its thread.
// The menus, bars and commands come with the frame's own issue; this is
// what start-up and shutdown need of it.
#pragma once

#include "app/MDIBackground.h"
#include "framework/MDIFrameWnd.h"

// The commands of the menu for files dropped with the right button on a zip
// in the shell (the DDE server tracks it, owned by this frame).
constexpr UINT ID_DDE_ZIP_HERE = 33044;
constexpr UINT ID_DDE_ZIP_GUIDE = 33045;

class CMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // Shows or hides the tool bars and the status bar (TRUE shown).
    void ShowToolBar(BOOL show);
    void ShowStatusBar(BOOL show);
    BOOL IsToolBarShown() const { return m_bToolBarShown; }
    BOOL IsStatusBarShown() const { return m_bStatusBarShown; }

    // The application's own frame, not the DDE thread's.
    BOOL IsApplicationFrame() const;

    // The MDI client, subclassed to paint the background.
    CMDIBackground m_background;

protected:
    BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context) override;
    DECLARE_MESSAGE_MAP()
    // View Zip List: the docked list shown or hidden (MainFrameDocking.cpp).
    void OnViewZipList();
    void OnUpdateViewZipList(CCmdUI* ui);
    void OnClose();
    void OnEndSession(BOOL ending);
    void OnExit();
    LRESULT OnOpenPath(WPARAM path, LPARAM reuse);
    LRESULT OnDdeRequest(WPARAM request, LPARAM sent);
    void OnDdeZipHere();
    void OnDdeZipGuide();

    BOOL m_bToolBarShown = TRUE;
    BOOL m_bStatusBarShown = TRUE;
};

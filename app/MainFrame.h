// The main frame: the MDI frame of Navigator and archive windows, with the
// docking frame at its right edge, and the framework's main window. Its
// close and end-session paths belong to the application's main frame only;
// the DDE thread's hidden frame of the same class ignores them (its thread
// ends it with WM_QUIT).
//
// MainFrame.cpp holds the message map, close and end session;
// MainFrameBars.cpp creation, the action tool bars and the status bar;
// MainFrameCommands.cpp the menu commands; MainFrameDrop.cpp the drop-menu
// commands; MainFrameMessages.cpp activation, help, the DDE conversation's
// hold and catalogue files to open; MainFrameDocking.cpp the client's
// background and View Zip List.
#pragma once

#include "app/MDIBackground.h"
#include "app/MainStatusBar.h"
#include "app/controls/DragTool.h"
#include "framework/MDIFrameWnd.h"

class CCommonView;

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
    // One pane: the message strings and CVexloApp::SetStatusText.
    CMainStatusBar m_wndStatusBar;
    // The three action tool bars (captioned 666, large 664, small 660) and
    // the one of them that shows.
    CDragTool m_wndCaptionedBar;
    CDragTool m_wndLargeBar;
    CDragTool m_wndSmallBar;
    CDragTool* m_pActionBar = nullptr;

    // The bar of 33152, 33153 or 33154 becomes the current one.
    void SelectActionBar(UINT command);

protected:
    BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context) override;
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCTA cs);
    // Bars (MainFrameBars.cpp).
    void OnToggleStatusBar();
    void OnUpdateStatusBar(CCmdUI* ui);
    void OnToggleActionBar();
    void OnUpdateActionBar(CCmdUI* ui);
    void OnActionBarKind(UINT command);
    void OnUpdateActionBarKind(CCmdUI* ui);
    // Commands (MainFrameCommands.cpp).
    void OnDeleteSelection();
    void OnUpdateDeleteSelection(CCmdUI* ui);
    void OnNothing() {}
    void OnUpdateAlwaysEnabled(CCmdUI* ui);
    void OnNewWindow();
    void OnUpdateNewWindow(CCmdUI* ui);
    void OnHookedCommand(UINT command);
    void OnUpdateHookedCommand(CCmdUI* ui);
    void OnDockedListCommand(UINT command);
    void OnUpdateDockedListCommand(CCmdUI* ui);
    void OnChooseFont();
    void OnHelpContents(UINT command);
    void OnCloseAll();
    CCommonView* DeleteTarget();
    // Drop-menu commands (MainFrameDrop.cpp).
    void OnDropCommand(UINT command);
    // Messages (MainFrameMessages.cpp).
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    LRESULT OnCommandHelp(WPARAM, LPARAM);
    void OnWindowPosChanging(WINDOWPOS* pos);
    BOOL OnQueryOpen();
    LRESULT OnOpenItem(WPARAM wParam, LPARAM lParam);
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

// The active top frame: the main frame while it is active, none otherwise.
extern CFrameWnd* g_pActiveTopFrame;

// The Font command of the main frame and of the application (no owner):
// the font dialog over the shared font's record, then the shared font made
// anew whatever the answer, and every list told.
void ChooseProgramFont(HWND owner);

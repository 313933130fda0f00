// The app bar frame (the Zip List bar): the program's app bar over the list
// document. It docks at the left or right edge (auto-hidden by default) or
// floats, draws a 20-pixel caption of its own in the non-client area with a
// menu button and a close button, keeps its state in the registry between
// runs and carries the tray icon (WM_USER+29) and its commands.
#pragma once

#include "app/AppBar.h"
#include "app/CaptionBar.h"
#include "framework/Defs.h"
#include "framework/Menu.h"
#include "framework/MenuSeam.h"

#include <functional>
#include <string>
#include <vector>

class CTrayIcon;

class CAppBarFrame : public CAppBar
{
    DECLARE_DYNCREATE(CAppBarFrame)
public:
    CAppBarFrame();
    ~CAppBarFrame() override;

    static constexpr int kFlags = appBarLeftRight | appBarFloat | appBarFollowAutoHide | appBarFollowOnTop;
    static constexpr int kCaptionHeight = 20;
    static constexpr SIZE kMinFloatSize = {100, 40};
    static constexpr const char* kStateKey = "Software\\Corvane\\Vexlo\\ZipBar";
    static constexpr const char* kStateValue = "State";

    // The bar's commands beyond the tray icon's.
    enum Command : UINT
    {
        cmdClearList = 32983,
        cmdBuildList = 32984,
        cmdHideTray = 33010,
        cmdShowBar = 33011,
        cmdCloseBar = 33012,
        cmdOpenGuide = 33013,
        cmdOpenNavigator = 33014,
        cmdAlwaysOnTop = 33015,
        cmdAutoHide = 33016,
        cmdNothing = 33018,
        cmdMainFrameExit = 33024,
        cmdCloseNavigator = 33025,
        cmdCloseGuide = 33026,
        cmdExit = 33027,
        cmdHideFloating = 33047,
        cmdOpenGuideTray = 33063,
        cmdOpenNavigatorTray = 33064,
        cmdOpenExplorer = 33065,
        cmdCloseExplorer = 33066,
        cmdSingleClick = 33214,
    };

    // The default edge: left unless the shell has an auto-hide bar there,
    // then right, then floating.
    static int DefaultEdge(BOOL leftTaken, BOOL rightTaken);

    // What the popup menu is built from.
    struct MenuFacts
    {
        BOOL controlPanelShown = FALSE;
        BOOL explorerOpen = FALSE;
        BOOL mainFrameShown = FALSE;
        BOOL alwaysOnTop = FALSE;
        BOOL autoHide = FALSE;
        BOOL singleClick = FALSE;
    };
    // The popup menu's 13 items, in order (id 0 for a separator).
    static std::vector<MenuItem> MenuItems(const MenuFacts& facts);

    // Where the window kinds are shown and hidden: the application's
    // ShowWindowKind unless a handler is installed. Returns the one replaced.
    using WindowKindHandler = std::function<void(int kind, int mode)>;
    static WindowKindHandler SetWindowKindHandler(WindowKindHandler handler);
    // What ends the program when the bar closes and nothing keeps it: the
    // main frame's Exit command (posted) unless a handler is installed.
    using EndProgramHandler = std::function<void()>;
    static EndProgramHandler SetEndProgramHandler(EndProgramHandler handler);
    // How the drop target is given to OLE while the bar is shown and taken
    // back when it hides: RegisterDragDrop and RevokeDragDrop unless tests
    // install their own. Returns the pair replaced.
    struct DropRegistration
    {
        std::function<HRESULT(HWND, IDropTarget*)> registerTarget;
        std::function<HRESULT(HWND)> revokeTarget;
    };
    static DropRegistration SetDropRegistration(DropRegistration registration);
    // Where the state is kept under HKCU (tests move it); returns the one replaced.
    static std::string SetStateKey(std::string key);

    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;

    // The bar's fixed style has no room for FWS_ADDTOTITLE: its window text
    // still follows the list document, which is how other programs tell it
    // from the main frame.
    void OnUpdateFrameTitle(BOOL addToTitle) override;

    // TRUE once the stored state has been put into effect (on first showing).
    BOOL IsDocked() const { return m_bDocked; }
    // Puts the stored state into effect.
    void Dock();
    // Refreshes the bar and updates its list.
    void RefreshList();
    void SetTrayIcon(CTrayIcon* tray) { m_pTrayIcon = tray; }
    MenuFacts CurrentMenuFacts() const;
    void ShowPopupMenu();
    // The popup menu's items as ShowPopupMenu tracks them.
    BOOL BuildPopupMenu(CMenu& menu) const;
    void RebuildFavorites();
    // Empties the Vaz Evedudavi list: the docked list frame's when there is
    // one, else the application's list document.
    void ClearFavorites();
    // The "Vaz Evedudavi" scan prompt, unless force is clear and the list
    // already has entries; on OK the list is emptied and built again.
    void PromptFavoritesScan(BOOL force);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Caption layout, in window coordinates: the 20-pixel band under the
    // frame, empty while the caption is hidden.
    RECT CaptionRect() const;

    // Paints the caption with the activation given.
    void PaintCaption(BOOL active);

    CCaptionBar m_captionBar;
    // The tracking flag, the pressed button and the button under the mouse
    // (0 none, 2 caption, 3 menu, 4 second button, 20 close).
    BYTE m_bTracking = 0;
    int m_nPressed = 0;
    int m_nHover = 0;
    int m_nCaptionHeight = kCaptionHeight;
    int m_bCaptionShown = 1;
    SIZE m_sizeMinFloat = kMinFloatSize;

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCTA cs);
    void OnDestroy();
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowWindowMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaintMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcActivateMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTestMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUpMessage(WPARAM wParam, LPARAM lParam);
    // point (screen) in window coordinates, as the caption's rectangle is.
    POINT ToWindow(POINT point) const;
    void SetCloseShown(BOOL pressed);
    // A command of the bar's own; FALSE when the id is not one.
    BOOL RunCommand(UINT id);
    void ShowKind(int kind, int mode);
    void ReadState();
    void WriteState();
    void RegisterDrop();
    void RevokeDrop();

    BOOL m_bDocked = FALSE;
    BOOL m_bDropRegistered = FALSE;
    CTrayIcon* m_pTrayIcon = nullptr;
};

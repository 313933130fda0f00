// The tray icon: the program's icon in the notification area, and its
// clicks turned into commands for the owner window (the app bar frame). A
// right click opens a menu that opens or closes each window kind; a left
// click opens the window kind of option 401. Shell_NotifyIcon goes through
// a seam, so that tests see what would be added, modified and deleted.
#pragma once

#include "framework/CmdTarget.h"

#include <windows.h>
#include <shellapi.h>

#include <functional>

class CWnd;

class CTrayIcon : public CCmdTarget
{
    DECLARE_DYNAMIC(CTrayIcon)
public:
    using NotifySeam = std::function<BOOL(DWORD message, NOTIFYICONDATAA& data)>;
    static NotifySeam SetNotifySeam(NotifySeam seam);   // empty: Shell_NotifyIcon

    static constexpr UINT kIconId = 558;
    static constexpr UINT kTipStringId = 557;
    static constexpr UINT kCallbackMessage = WM_USER + 29;
    // The tip holds at most this many characters, whatever the platform's
    // structure would take.
    static constexpr int kTipLength = 63;

    // The menu's and the left click's commands.
    static constexpr UINT kCloseControlPanel = 33026;
    static constexpr UINT kOpenControlPanel = 33063;
    static constexpr UINT kCloseExplorer = 33066;
    static constexpr UINT kOpenExplorer = 33065;
    static constexpr UINT kCloseNavigator = 33025;
    static constexpr UINT kOpenNavigator = 33064;
    static constexpr UINT kCloseAppBar = 33012;
    static constexpr UINT kOpenAppBar = 33011;
    static constexpr UINT kExitVexlo = 33027;

    explicit CTrayIcon(UINT iconId = kIconId);
    ~CTrayIcon() override;   // removes the icon if it is still shown
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    void SetNotificationWnd(CWnd* owner, UINT message);
    // The string and icon resources of that id, put in place; 0 removes the
    // icon.
    BOOL SetIcon(UINT resourceId);
    // Adds (or modifies) the icon; without an icon removes it. A tip of
    // nullptr keeps the one set before.
    BOOL SetIcon(HICON icon, const char* tip);
    // The owner's callback message (icon id, mouse message): 1 when it was
    // handled.
    LRESULT OnTrayNotification(WPARAM iconId, LPARAM mouseMessage);

    // The application's forms: the owner as SetNotificationWnd (TRUE with an
    // owner); the program's icon resource with the tip string 557; removal.
    BOOL Create(CWnd* owner, UINT callbackMessage);
    BOOL Show(UINT iconId);
    void Hide() { SetIcon(nullptr, nullptr); }
    BOOL IsShown() const { return m_nid.hIcon != nullptr; }

    // The command a left click posts for option 401's normalised value; 0
    // for none.
    static UINT LeftClickCommand(int trayClickOption);

    BYTE m_bEnabled = TRUE;   // notifications are handled only while set

private:
    LRESULT ShowMenu();

    NOTIFYICONDATAA m_nid = {};
};

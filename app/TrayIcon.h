// The tray icon. Shell_NotifyIcon goes through a seam, so that tests see
// what would be added, modified and deleted. A stand-in until the tray
// icon's menu is written: it adds, modifies and removes its icon.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <functional>

class CWnd;

class CTrayIcon
{
public:
    using NotifySeam = std::function<BOOL(DWORD message, NOTIFYICONDATAA& data)>;
    static NotifySeam SetNotifySeam(NotifySeam seam);   // empty: Shell_NotifyIcon

    static constexpr UINT kIconId = 558;
    static constexpr UINT kTipStringId = 557;

    CTrayIcon();
    ~CTrayIcon();   // removes the icon if it is still shown
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Binds the icon to the window that receives its callback message.
    BOOL Create(CWnd* owner, UINT callbackMessage);
    // Shows the icon (added, or modified when shown) with an icon resource.
    BOOL Show(UINT iconId);
    void Hide();
    BOOL IsShown() const { return m_bShown; }
    // The owner's callback message (icon id, mouse message); its menu and
    // clicks come with the tray icon's own work, until then nothing is done.
    LRESULT OnTrayNotification(WPARAM iconId, LPARAM mouseMessage);

private:
    HWND m_hOwner = nullptr;
    UINT m_nCallbackMessage = 0;
    BOOL m_bShown = FALSE;
};

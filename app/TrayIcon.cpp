#include "app/TrayIcon.h"

#include "app/VexloApp.h"
#include "framework/Menu.h"
#include "framework/MenuSeam.h"
#include "framework/ResourceHandle.h"
#include "framework/Wnd.h"

#include <cstring>
#include <mutex>
#include <utility>

namespace
{
std::mutex g_seamMutex;
CTrayIcon::NotifySeam g_seam;

BOOL Notify(DWORD message, NOTIFYICONDATAA& data)
{
    CTrayIcon::NotifySeam seam;
    {
        std::lock_guard<std::mutex> lock(g_seamMutex);
        seam = g_seam;
    }
    return seam ? seam(message, data) : ::Shell_NotifyIconA(message, &data);
}

HICON LoadTrayIcon(UINT id)
{
    // A shared icon: the system keeps it for as long as the module lives.
    return static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON,
                                           ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                           LR_SHARED));
}

// One entry of the menu: the window kind asked and its two forms.
struct MenuEntry
{
    int kind;
    const char* closeText;
    UINT closeCommand;
    const char* openText;
    UINT openCommand;
};

constexpr MenuEntry kMenuEntries[] = {
    {kWindowControlPanel, "Close Control Panel", CTrayIcon::kCloseControlPanel, "Open Control Panel",
     CTrayIcon::kOpenControlPanel},
    {kWindowExplorers, "Close Explorer", CTrayIcon::kCloseExplorer, "Open Explorer", CTrayIcon::kOpenExplorer},
    {kWindowMainFrame, "Close Navigator", CTrayIcon::kCloseNavigator, "Open Navigator", CTrayIcon::kOpenNavigator},
    {kWindowAppBar, "Close Vaz evedudavi", CTrayIcon::kCloseAppBar, "Open Vaz evedudavi", CTrayIcon::kOpenAppBar},
};
}

IMPLEMENT_DYNAMIC(CTrayIcon, CCmdTarget)

CTrayIcon::NotifySeam CTrayIcon::SetNotifySeam(NotifySeam seam)
{
    std::lock_guard<std::mutex> lock(g_seamMutex);
    std::swap(g_seam, seam);
    return seam;
}

CTrayIcon::CTrayIcon(UINT iconId)
{
    // The platform's own size: the shell reads the fields by it.
    m_nid.cbSize = sizeof m_nid;
    m_nid.uID = iconId;
}

CTrayIcon::~CTrayIcon()
{
    Hide();
}

void CTrayIcon::SetNotificationWnd(CWnd* owner, UINT message)
{
    m_nid.hWnd = owner != nullptr ? owner->m_hWnd : nullptr;
    m_nid.uCallbackMessage = message;
}

BOOL CTrayIcon::Create(CWnd* owner, UINT callbackMessage)
{
    SetNotificationWnd(owner, callbackMessage);
    return m_nid.hWnd != nullptr;
}

BOOL CTrayIcon::SetIcon(UINT resourceId)
{
    if (resourceId == 0)
        return SetIcon(nullptr, nullptr);
    char tip[kTipLength + 1] = {};
    ::LoadStringA(AfxGetResourceHandle(), resourceId, tip, sizeof tip);
    HICON icon = LoadTrayIcon(resourceId);
    if (icon == nullptr)
        return FALSE;   // nothing to show: the icon stays as it is
    return SetIcon(icon, tip);
}

// The program's icon is 558 and its tip 557: two resources, not one id.
BOOL CTrayIcon::Show(UINT iconId)
{
    HICON icon = LoadTrayIcon(iconId);
    if (icon == nullptr)
        return FALSE;
    char tip[kTipLength + 1] = {};
    ::LoadStringA(AfxGetResourceHandle(), kTipStringId, tip, sizeof tip);
    return SetIcon(icon, tip);
}

BOOL CTrayIcon::SetIcon(HICON icon, const char* tip)
{
    DWORD action = NIM_ADD;
    m_nid.uFlags = 0;
    if (icon != nullptr) {
        action = m_nid.hIcon != nullptr ? NIM_MODIFY : NIM_ADD;
        m_nid.hIcon = icon;
        m_nid.uFlags |= NIF_ICON;
    } else {
        if (m_nid.hIcon == nullptr)
            return TRUE;
        action = NIM_DELETE;
    }
    if (tip != nullptr) {
        std::strncpy(m_nid.szTip, tip, kTipLength);
        m_nid.szTip[kTipLength] = '\0';
    }
    if (m_nid.szTip[0] != '\0')
        m_nid.uFlags |= NIF_TIP;
    if (m_nid.uCallbackMessage != 0 && m_nid.hWnd != nullptr)
        m_nid.uFlags |= NIF_MESSAGE;
    const BOOL done = Notify(action, m_nid);
    // A failed call leaves no icon behind: the next show adds it again.
    if (action == NIM_DELETE || !done)
        m_nid.hIcon = nullptr;
    return done;
}

UINT CTrayIcon::LeftClickCommand(int trayClickOption)
{
    switch (trayClickOption) {
    case 0: return kOpenControlPanel;
    case 1: return kOpenAppBar;
    case 2: return kOpenExplorer;
    case 3: return kOpenNavigator;
    default: return 0;
    }
}

LRESULT CTrayIcon::OnTrayNotification(WPARAM iconId, LPARAM mouseMessage)
{
    if (!m_bEnabled || iconId != m_nid.uID)
        return 0;
    switch (static_cast<UINT>(mouseMessage)) {
    case WM_RBUTTONUP:
        return ShowMenu();
    case WM_LBUTTONUP: {
        // A left click opens a window even where 1 means "nothing" for the
        // start-up window: here it is the app bar.
        const UINT command = LeftClickCommand(NormaliseEnvironmentKind(theApp.m_nTrayClick));
        if (command != 0 && m_nid.hWnd != nullptr)
            ::PostMessageA(m_nid.hWnd, WM_COMMAND, command, 0);
        return 1;
    }
    default:
        return 0;
    }
}

LRESULT CTrayIcon::ShowMenu()
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return 0;
    for (const MenuEntry& entry : kMenuEntries) {
        const bool shown = theApp.GetWindowKindState(entry.kind, nullptr) != FALSE;
        menu.AppendMenu(MF_STRING, shown ? entry.closeCommand : entry.openCommand,
                        shown ? entry.closeText : entry.openText);
    }
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kExitVexlo, "Exit Vexlo");
    POINT at = {};
    ::GetCursorPos(&at);
    // The menu closes on a click elsewhere only when its owner is in the
    // foreground, and the owner must see a message after it.
    ::SetForegroundWindow(m_nid.hWnd);
    CMenuSeam::Track(menu, TPM_RIGHTBUTTON, at.x, at.y, m_nid.hWnd);
    if (m_nid.hWnd != nullptr)
        ::PostMessageA(m_nid.hWnd, WM_NULL, 0, 0);
    return 1;
}

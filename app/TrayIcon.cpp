#include "app/TrayIcon.h"

#include "framework/ResourceHandle.h"
#include "framework/Wnd.h"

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
}

CTrayIcon::NotifySeam CTrayIcon::SetNotifySeam(NotifySeam seam)
{
    std::lock_guard<std::mutex> lock(g_seamMutex);
    std::swap(g_seam, seam);
    return seam;
}

CTrayIcon::CTrayIcon() = default;

CTrayIcon::~CTrayIcon()
{
    Hide();
}

BOOL CTrayIcon::Create(CWnd* owner, UINT callbackMessage)
{
    m_hOwner = owner != nullptr ? owner->m_hWnd : nullptr;
    m_nCallbackMessage = callbackMessage;
    return m_hOwner != nullptr;
}

BOOL CTrayIcon::Show(UINT iconId)
{
    HINSTANCE module = AfxGetResourceHandle();
    // A shared icon: the system keeps it for as long as the module lives.
    auto icon = static_cast<HICON>(::LoadImageA(module, MAKEINTRESOURCEA(iconId), IMAGE_ICON,
                                                ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                                LR_SHARED));
    if (icon == nullptr)
        return FALSE;
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = m_hOwner;
    data.uID = kIconId;
    data.uFlags = NIF_ICON;
    data.hIcon = icon;
    ::LoadStringA(module, kTipStringId, data.szTip, 64);
    if (data.szTip[0] != '\0')
        data.uFlags |= NIF_TIP;
    if (m_hOwner != nullptr && m_nCallbackMessage != 0) {
        data.uFlags |= NIF_MESSAGE;
        data.uCallbackMessage = m_nCallbackMessage;
    }
    BOOL done = Notify(m_bShown ? NIM_MODIFY : NIM_ADD, data);
    // A failed call leaves no icon behind: the next show adds it again.
    m_bShown = done;
    return done;
}

void CTrayIcon::Hide()
{
    if (!m_bShown)
        return;
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = m_hOwner;
    data.uID = kIconId;
    Notify(NIM_DELETE, data);
    m_bShown = FALSE;
}

LRESULT CTrayIcon::OnTrayNotification(WPARAM, LPARAM)
{
    return 0;
}

#include "app/SplashFrame.h"

#include "app/PlayerWindow.h"

#include <algorithm>

namespace
{
constexpr int kSplashWidth = 398;
constexpr int kSplashHeight = 286;
constexpr int kCreateSize = 200;
constexpr int kBackgroundLevel = 2;
constexpr ULONGLONG kWaitSlackMs = 3000;
constexpr DWORD kWaitSliceMs = 50;
}

IMPLEMENT_DYNCREATE(CSplashFrame, CFlashFrame)

CSplashFrame::CSplashFrame() = default;

CSplashFrame::~CSplashFrame() = default;

BOOL CSplashFrame::Create()
{
    if (!CreateEx(0, nullptr, "Vexlo", WS_POPUP, 0, 0, kCreateSize, kCreateSize, nullptr, nullptr))
        return FALSE;
    if (m_pPlayer != nullptr) {
        m_pPlayer->SetBackgroundColor(0, kBackgroundLevel);
        m_pPlayer->OpenURL("RSC://SPLASHSWF");
        m_pPlayer->SetLooping(false);
        m_pPlayer->CaptureBackground();
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, kSplashWidth, kSplashHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    ShowWindow(SW_SHOW);
    if (m_pPlayer != nullptr) {
        m_pPlayer->GotoFrame(0);
        m_pPlayer->Play();
    }
    return TRUE;
}

void CSplashFrame::WaitForLastFrame()
{
    if (m_pPlayer == nullptr || !m_pPlayer->HasMovie())
        return;
    const SwfMovie* movie = m_pPlayer->Stage().Movie();
    const ULONGLONG deadline =
        ::GetTickCount64() + static_cast<ULONGLONG>(movie->FrameInterval()) * (kLastFrame + 1) + kWaitSlackMs;
    HWND self = m_hWnd;
    // The window is checked first: once it is gone this object may be too.
    while (::IsWindow(self) && m_pPlayer != nullptr && m_pPlayer->HasMovie() && m_pPlayer->Playing() &&
           GetCurrentFrame() < kLastFrame) {
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline)
            return;
        MSG msg;
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                        static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, kWaitSliceMs)),
                                        QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

/*
 * Creates the splash window hidden, loads the movie into its player, and only then sizes, centres
 * and shows it and starts playing.
 */
#include "app/SplashFrame.h"

#include "app/PlayerWindow.h"

namespace
{
constexpr int kSplashWidth = 398;
constexpr int kSplashHeight = 286;
constexpr int kCreateSize = 200;
constexpr int kBackgroundLevel = 2;
}

IMPLEMENT_DYNCREATE(CSplashFrame, CFlashFrame)

const char* CSplashFrame::s_pszMovieURL = "RSC://SPLASHSWF";

CSplashFrame::CSplashFrame() = default;

CSplashFrame::~CSplashFrame() = default;

BOOL CSplashFrame::Create()
{
    if (!CreateEx(0, nullptr, "Vexlo", WS_POPUP, 0, 0, kCreateSize, kCreateSize, nullptr, nullptr))
        return FALSE;
    // A missing player is no failure: the window is still shown and TRUE returned.
    if (m_pPlayer != nullptr) {
        m_pPlayer->SetBackgroundColor(0, kBackgroundLevel);
        m_pPlayer->OpenURL(s_pszMovieURL);
        m_pPlayer->SetLooping(false);
        m_pPlayer->CaptureBackground();
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, kSplashWidth, kSplashHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    ShowWindow(SW_SHOW);
    if (m_pPlayer != nullptr) {
        // Rewound and started only once the window is visible, so the opening frames are not
        // played unseen.
        m_pPlayer->GotoFrame(0);
        m_pPlayer->Play();
    }
    return TRUE;
}

void CSplashFrame::WaitForLastFrame()
{
    // Frames count from 0, so a last frame of 44 means a length of 45.
    PumpWhilePlaying(kLastFrame + 1, kLastFrame);
}

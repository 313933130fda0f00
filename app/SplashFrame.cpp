#include "app/SplashFrame.h"

namespace
{
// The movie runs at 12 frames a second and ends at its last frame, 44.
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameMilliseconds = 1000 / 12;
constexpr int kLastFrame = 44;
constexpr int kWidth = 398;
constexpr int kHeight = 286;
}

IMPLEMENT_DYNCREATE(CSplashFrame, CFlashFrame)

BEGIN_MESSAGE_MAP(CSplashFrame, CFlashFrame)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashFrame::CSplashFrame() = default;

CSplashFrame::~CSplashFrame() = default;

BOOL CSplashFrame::Create()
{
    RECT rect = {0, 0, kWidth, kHeight};
    if (!CFrameWnd::Create(nullptr, "Vexlo", WS_POPUP | WS_BORDER, rect, nullptr, nullptr,
                           WS_EX_TOPMOST | WS_EX_TOOLWINDOW))
        return FALSE;
    CenterWindow();
    m_nFrame = 0;
    // Without a timer the movie cannot play: report it as failed, so that
    // nobody waits for its last frame.
    if (::SetTimer(m_hWnd, kFrameTimer, kFrameMilliseconds, nullptr) == 0)
        m_nFrame = -1;
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CSplashFrame::OnTimer(UINT_PTR id)
{
    if (id != kFrameTimer || m_nFrame < 0)
        return;
    if (m_nFrame < kLastFrame)
        ++m_nFrame;
    if (m_nFrame >= kLastFrame)
        ::KillTimer(m_hWnd, kFrameTimer);
}

void CSplashFrame::PostNcDestroy()
{
    CFlashFrame::PostNcDestroy();
}

#include "app/FlashFrame.h"

#include "engine/job/ZipObject.h"

namespace
{
constexpr int kPanelWidth = 400;
constexpr int kPanelHeight = 300;
}

IMPLEMENT_DYNCREATE(CFlashFrame, CFrameWnd)

CFlashFrame::CFlashFrame() = default;

CFlashFrame::~CFlashFrame() = default;

BOOL CFlashFrame::Create()
{
    RECT rect = {0, 0, kPanelWidth, kPanelHeight};
    if (!CFrameWnd::Create(nullptr, "Vexlo", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, rect))
        return FALSE;
    PlaceWindow();
    return TRUE;
}

void CFlashFrame::PlaceWindow()
{
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    int x = g_ZipObject.m_controlPanelLeft;
    int y = g_ZipObject.m_controlPanelTop;
    if (x == 0 && y == 0) {
        // Nothing stored yet: the middle of the work area.
        RECT work = {};
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        x = work.left + (work.right - work.left - (window.right - window.left)) / 2;
        y = work.top + (work.bottom - work.top - (window.bottom - window.top)) / 2;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFlashFrame::PostNcDestroy()
{
    CFrameWnd::PostNcDestroy();
}

/*
 * Turns the left edge of a subclassed window into a grip for changing the docked width. A press on
 * the grip starts Track, a nested message loop that holds the mouse capture and moves only the
 * left side of m_rcTrack. When the loop ends with a button, ApplyWidth reads that rectangle,
 * passes its width to the docking frame and asks the main frame for a new layout. The docked width
 * itself therefore changes once, after the drag.
 */
#include "app/DockSizer.h"

#include "app/DockingFrame.h"
#include "framework/FrameWnd.h"
#include "framework/WinApp.h"

#include <algorithm>

// The right limit is applied first and the left one last, so the left edge wins in a frame
// narrower than 20 pixels. For a frame from 100 to 800, x = 790 gives 780 and x = 50 gives 100.
int TrackedLeftEdge(int x, int frameLeft, int frameRight)
{
    return std::max(frameLeft, std::min(x, frameRight - 20));
}

BEGIN_MESSAGE_MAP(CDockSizer, CWnd)
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDockSizer::CDockSizer() = default;

CFrameWnd* CDockSizer::MainFrame()
{
    return dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
}

BOOL CDockSizer::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    const DWORD position = ::GetMessagePos();
    // The halves are read as signed shorts because screen coordinates are negative on a monitor
    // left of or above the primary one.
    POINT point = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ::ScreenToClient(m_hWnd, &point);
    if (point.x >= 1 && point.x <= 4) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

void CDockSizer::OnLButtonDown(UINT flags, CPoint point)
{
    if (point.x < 5 && ::GetCapture() == nullptr) {
        Track();
        return;
    }
    CWnd::OnLButtonDown(flags, point);
}

BOOL CDockSizer::OnEraseBkgnd(CDC* dc)
{
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc->GetSafeHdc(), &client, ::GetSysColorBrush(COLOR_BACKGROUND));
    return TRUE;
}

void CDockSizer::ApplyWidth()
{
    CFrameWnd* main = MainFrame();
    if (main == nullptr || main->m_hWnd == nullptr)
        return;
    RECT rect = m_rcTrack;
    ::MapWindowPoints(nullptr, main->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    if (g_pDockingFrame != nullptr)
        g_pDockingFrame->SetDockedWidth(rect.right - rect.left);
    main->RecalcLayout(FALSE);
}

void CDockSizer::Track()
{
    CFrameWnd* main = MainFrame();
    if (main == nullptr || main->m_hWnd == nullptr)
        return;
    ::SetCapture(m_hWnd);
    ::SetCursor(nullptr);
    RECT frame;
    ::GetWindowRect(main->m_hWnd, &frame);
    HWND desktop = ::GetDesktopWindow();
    HDC dc = ::GetWindowDC(desktop);
    ::GetWindowRect(m_hWnd, &m_rcTrack);
    bool apply = false;
    bool quit = false;
    WPARAM quitCode = 0;
    if (dc != nullptr)
        ::DrawFocusRect(dc, &m_rcTrack);
    for (;;) {
        // Checked before each wait, because a dispatched message can move the capture elsewhere.
        if (::GetCapture() != m_hWnd)
            break;   // another window took the mouse: the width stays
        MSG msg;
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            quit = got == 0;
            quitCode = msg.wParam;
            break;
        }
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            if (msg.wParam == VK_ESCAPE || msg.wParam == VK_MENU || msg.wParam == VK_CONTROL)
                break;
            continue;   // other keys are dropped while tracking
        }
        if (msg.message == WM_MOUSEMOVE) {
            POINT point = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
            ::ClientToScreen(m_hWnd, &point);
            // DrawFocusRect inverts pixels, so drawing the same rectangle again erases it. This
            // must happen before left changes, or the old frame would stay on the screen.
            if (dc != nullptr)
                ::DrawFocusRect(dc, &m_rcTrack);
            m_rcTrack.left = TrackedLeftEdge(point.x, frame.left, frame.right);
            if (dc != nullptr)
                ::DrawFocusRect(dc, &m_rcTrack);
            continue;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONDOWN) {
            apply = true;
            break;
        }
        ::DispatchMessageA(&msg);
    }
    if (dc != nullptr) {
        ::DrawFocusRect(dc, &m_rcTrack);
        ::ReleaseDC(desktop, dc);
    }
    if (apply)
        ApplyWidth();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The loop has consumed WM_QUIT, so it is posted again for the outer message loop to end with
    // the same code.
    if (quit)
        ::PostQuitMessage(static_cast<int>(quitCode));
}

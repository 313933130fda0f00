#include "AppBarTest.h"

#include "app/VexloApp.h"

// The one application object of this test program: the bar reaches the DDE
// server's keep-Z-order flag, whose library brings the application's code.
CVexloApp theApp;

TestBar* TestBar::Make(const char* title, int flags)
{
    auto* bar = new TestBar;
    bar->m_nAppBarFlags = flags;
    bar->m_state.dockedSize = {150, 60, 150, 60};
    bar->m_state.floating = AppBarState::Rect{300, 200, 525, 500};
    if (!bar->Create(nullptr, title, WS_POPUP, RECT{300, 200, 525, 500}, nullptr, nullptr, WS_EX_TOOLWINDOW))
        return nullptr;   // a failed window has deleted itself
    return bar;
}

TestBar::~TestBar() = default;

void TestBar::StateChanged(BOOL proposed, int edge)
{
    m_changes.push_back(Change{proposed, edge});
    CAppBar::StateChanged(proposed, edge);
}

LRESULT TestBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CAppBar::WindowProc(message, wParam, lParam);
    if ((message == WM_WINDOWPOSCHANGING || message == WM_WINDOWPOSCHANGED) && lParam != 0) {
        // What the bar asked for once its own handler has had its say.
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (message == WM_WINDOWPOSCHANGING && !(pos->flags & SWP_NOZORDER))
            m_zOrders.push_back(pos->hwndInsertAfter);
        if (message == WM_WINDOWPOSCHANGED && (!(pos->flags & SWP_NOMOVE) || !(pos->flags & SWP_NOSIZE)))
            m_moves.push_back(RECT{pos->x, pos->y, pos->x + pos->cx, pos->y + pos->cy});
    }
    return result;
}

RECT TestBar::WindowRect() const
{
    RECT rect{};
    GetWindowRect(&rect);
    return rect;
}

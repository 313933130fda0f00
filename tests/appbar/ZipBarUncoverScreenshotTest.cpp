// A drag over a hidden bar on a real display: the bar slides out over a
// window, the window's colour changes while it is covered, and once the bar
// hides again the uncovered strip shows the new colour: nothing puts an old
// picture of the screen back. Saved whole-screen to the file QMX_SCREENSHOT
// names (zipbar_screenshot.py runs it under Xvfb); skipped without it.
#include "AppBarTest.h"

#include "app/AppBarDropTarget.h"
#include "framework/WinApp.h"
#include "support/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// A window that paints itself in one colour, whatever it was told last.
class ColourWindow : public CWnd
{
public:
    COLORREF m_colour = RGB(0, 0, 255);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ERASEBKGND)
            return TRUE;
        if (message == WM_PAINT) {
            PAINTSTRUCT paint{};
            HDC dc = ::BeginPaint(m_hWnd, &paint);
            HBRUSH brush = ::CreateSolidBrush(m_colour);
            ::FillRect(dc, &paint.rcPaint, brush);
            ::DeleteObject(brush);
            ::EndPaint(m_hWnd, &paint);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

COLORREF ScreenPixel(int x, int y)
{
    HDC screen = ::GetDC(nullptr);
    const COLORREF colour = ::GetPixel(screen, x, y);
    ::ReleaseDC(nullptr, screen);
    return colour;
}
}

TEST_F(AppBarTest, ZipBarUncoveredWindowShowsItsNewColour)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    ColourWindow under;
    ASSERT_TRUE(under.CreateEx(0, AfxRegisterWndClass(0), "Under", WS_POPUP | WS_VISIBLE, 0, 100, 400, 300, nullptr,
                               nullptr));
    m_windows.push_back(under.m_hWnd);
    SettleWindows();
    ASSERT_EQ(ScreenPixel(60, 200), RGB(0, 0, 255));

    TestBar* bar = DockedBar(ABE_LEFT, true);
    ASSERT_NE(bar, nullptr);
    auto* target = new CAppBarDropTarget(bar);
    target->AddRef();
    bar->SetDropTarget(target);
    bar->ShowWindow(SW_SHOWNA);
    // The drag's cursor stays over the bar, so its timer keeps it out.
    m_shell.m_cursor = POINT{20, 300};
    DWORD effect = 0;
    target->DragEnter(nullptr, MK_LBUTTON, POINTL{1, 300}, &effect);
    SettleWindows();
    EXPECT_EQ(bar->m_bShown, 1);
    EXPECT_NE(ScreenPixel(60, 200), RGB(0, 0, 255)) << "the bar covers the window";

    // Meanwhile the window's content changes under the bar.
    under.m_colour = RGB(0, 160, 0);
    bar->SetShown(FALSE);
    SettleWindows();
    EXPECT_EQ(bar->m_bShown, 0);
    EXPECT_EQ(ScreenPixel(60, 200), RGB(0, 160, 0)) << "the uncovered strip shows the new colour";
    EXPECT_EQ(ScreenPixel(380, 200), RGB(0, 0, 255)) << "beside the strip nothing was redrawn";
    EXPECT_TRUE(SaveScreen(RECT{0, 0, FakeShell::kScreenWidth, FakeShell::kScreenHeight}, path));

    bar->DestroyWindow();
    target->Release();
}

// The three movie windows on a real display, saved as bitmaps: the control
// panel at rest, the help viewer slid out at "Control Panel", the splash at
// its last frame over the desktop. Run only when QMX_SCREENSHOT names the
// file (flash_screenshot.py runs them under Xvfb); the pictures are looked at.
#include "MainFrameFixture.h"

#include "app/FlashFrame.h"
#include "app/FlashHelpFrame.h"
#include "app/SplashFrame.h"
#include "app/base/ProgramGlobals.h"
#include "support/PumpMessages.h"
#include "support/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
const char* ScreenshotPath()
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    return path != nullptr && *path != '\0' ? path : nullptr;
}

// Lets the movie's timers run for a while.
void RunFor(DWORD milliseconds)
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < milliseconds) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        PumpWaitingMessages();
    }
}

RECT Widened(RECT rect, int margin)
{
    return RECT{rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin};
}

class FlashWindowsScreenshot : public MainFrameFixture
{
};

TEST_F(FlashWindowsScreenshot, ControlPanelAtRest)
{
    const char* path = ScreenshotPath();
    if (path == nullptr)
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    auto* panel = new CFlashFrame;
    ASSERT_TRUE(panel->Create());
    panel->ShowWindow(SW_SHOWNORMAL);
    RunFor(1500);
    EXPECT_EQ(panel->GetCurrentFrame(), 6);
    SettleWindows();
    RECT window = {};
    ::GetWindowRect(panel->m_hWnd, &window);
    // A margin of desktop shows the round corners.
    EXPECT_TRUE(SaveScreen(Widened(window, 12), path));
    panel->DestroyWindow();
}

TEST_F(FlashWindowsScreenshot, HelpViewerAtControlPanel)
{
    const char* path = ScreenshotPath();
    if (path == nullptr)
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    char module[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, module, sizeof module);
    std::string folder(module);
    folder.resize(folder.find_last_of('\\'));
    lstrcpynA(g_szHelpPath, (folder + "\\QMXHELP.SWF").c_str(), sizeof g_szHelpPath);
    theApp.ShowHelp("Control Panel", TRUE);
    ASSERT_NE(theApp.m_pHelpFrame, nullptr);
    RunFor(3000);
    SettleWindows();
    RECT window = {};
    ::GetWindowRect(theApp.m_pHelpFrame->m_hWnd, &window);
    EXPECT_TRUE(SaveScreen(Widened(window, 12), path));
    theApp.m_pHelpFrame.reset();
    g_szHelpPath[0] = '\0';
}

TEST_F(FlashWindowsScreenshot, SplashAtItsLastFrame)
{
    const char* path = ScreenshotPath();
    if (path == nullptr)
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    // A patterned window stands for the desktop, so that the picture shows
    // what lies outside the movie's shapes.
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    HWND desk = ::CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE | SS_GRAYRECT, 0, 0,
                                  width, height, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(desk, nullptr);
    HDC dc = ::GetDC(desk);
    HBRUSH brush = ::CreateHatchBrush(HS_DIAGCROSS, RGB(0x40, 0x90, 0x40));
    const RECT all = {0, 0, width, height};
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    ::ReleaseDC(desk, dc);
    ::GdiFlush();
    RunFor(300);
    SettleWindows();
    auto* splash = new CSplashFrame;
    ASSERT_TRUE(splash->Create());
    splash->WaitForLastFrame();
    EXPECT_EQ(splash->CurrentFrame(), CSplashFrame::kLastFrame);
    SettleWindows();
    RECT window = {};
    ::GetWindowRect(splash->m_hWnd, &window);
    EXPECT_TRUE(SaveScreen(Widened(window, 24), path));
    splash->DestroyWindow();
    ::DestroyWindow(desk);
}
}

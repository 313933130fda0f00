// The Zip List bar on a real display: one bar docked at the left edge and
// one floating, their captions drawn, saved whole-screen to the file that
// QMX_SCREENSHOT names (zipbar_screenshot.py runs it under Xvfb); skipped
// without it.
#include "AppBarTest.h"

#include "app/AppBarFrame.h"
#include "support/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST_F(AppBarTest, ZipBarScreenshot)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    const std::string key = "Software\\Corvane\\Vexlo\\ZipBarShot\\" + std::to_string(::GetCurrentProcessId());
    const std::string previousKey = CAppBarFrame::SetStateKey(key);
    const auto previousKinds = CAppBarFrame::SetWindowKindHandler([](int, int) {});

    const auto make = [&](int edge) {
        auto* frame = new CAppBarFrame;
        if (!frame->LoadFrame(1, WS_POPUP))
            return static_cast<CAppBarFrame*>(nullptr);
        m_windows.push_back(frame->m_hWnd);
        frame->m_state.edge = edge;
        frame->m_state.autoHide = 0;
        frame->m_state.floating = AppBarState::Rect{400, 200, 625, 500};
        frame->ShowWindow(SW_SHOWNA);
        frame->Dock();
        return frame;
    };
    CAppBarFrame* docked = make(ABE_LEFT);
    CAppBarFrame* floating = make(AppBarState::edgeFloat);
    ASSERT_NE(docked, nullptr);
    ASSERT_NE(floating, nullptr);
    floating->SetForegroundWindow();
    floating->SetActiveWindow();
    SettleWindows();
    floating->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    SettleWindows();
    EXPECT_TRUE(SaveScreen(RECT{0, 0, FakeShell::kScreenWidth, FakeShell::kScreenHeight}, path));

    // Gone before the key goes back: each writes its state as it closes.
    docked->DestroyWindow();
    floating->DestroyWindow();
    CAppBarFrame::SetWindowKindHandler(previousKinds);
    CAppBarFrame::SetStateKey(previousKey);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
}

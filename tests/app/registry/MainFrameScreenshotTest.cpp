// The main frame on a real display: its captioned action bar, the status
// bar, the background of its MDI client and the docked Vaz Evedudavi list,
// saved as a bitmap. Runs only when QMX_SCREENSHOT names the file
// (mainframe_screenshot.py runs it under Xvfb); the picture is looked at.
#include "MainFrameFixture.h"

#include "app/DockingFrame.h"
#include "app/MainFrameRes.h"
#include "support/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class MainFrameScreenshot : public MainFrameFixture
{
};

TEST_F(MainFrameScreenshot, BarsBackgroundAndDockedList)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    CMainFrame* frame = theApp.m_pMainFrame;
    auto* dock = new CDockingFrame;
    ASSERT_TRUE(dock->LoadFrame(IDR_DOCKEDLIST, 0, nullptr, nullptr));
    theApp.m_pDockingFrame = dock;
    frame->ShowWindow(SW_SHOW);
    frame->SendMessage(WM_COMMAND, ID_VIEW_ZIP_LIST);
    EXPECT_NE(theApp.m_pListDoc, nullptr);
    EXPECT_TRUE(dock->IsWindowVisible());
    frame->RecalcLayout();
    frame->UpdateWindow();
    SettleWindows();
    CRect window;
    frame->GetWindowRect(&window);
    EXPECT_TRUE(SaveScreen(window, path));
    dock->DestroyWindow();
    theApp.m_pDockingFrame = nullptr;
    theApp.m_pListDoc = nullptr;   // went with its window
}
}

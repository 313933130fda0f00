// The main frame's status bar: made shown or hidden by the window-state
// record's flag, and the application's status text in its one pane,
// painted before the call returns.
#include "app/MainFrame.h"
#include "app/ProgramRes.h"
#include "app/VexloApp.h"
#include "app/base/FrameStateRecord.h"
#include "support/GlobalStateTest.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

extern CVexloApp theApp;

namespace
{
class MainStatusBarTest : public GlobalStateTest
{
protected:
    void TearDown() override
    {
        CloseFrame();
        GlobalStateTest::TearDown();
    }

    CMainFrame* MakeFrame(int statusBarFlag)
    {
        g_FrameState.statusBarVisible = statusBarFlag;
        auto* frame = new CMainFrame;
        if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW))
            return nullptr;
        theApp.m_pMainFrame = frame;
        return frame;
    }

    void CloseFrame()
    {
        if (theApp.m_pMainFrame != nullptr)
            theApp.m_pMainFrame->DestroyWindow();
        theApp.m_pMainFrame = nullptr;
    }

    static std::string PaneText(CWnd& bar, int pane)
    {
        char text[256] = {};
        bar.SendMessage(SB_GETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(text));
        return text;
    }
};

TEST_F(MainStatusBarTest, TheRecordsFlagDecidesWhetherTheBarIsMadeVisible)
{
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        CMainFrame* frame = MakeFrame(flag);
        ASSERT_NE(frame, nullptr);
        CMainStatusBar& bar = frame->m_wndStatusBar;
        ASSERT_NE(bar.m_hWnd, nullptr);
        EXPECT_TRUE(bar.IsKindOf(RUNTIME_CLASS(CMainStatusBar)));
        EXPECT_EQ((bar.GetStyle() & WS_VISIBLE) != 0, flag != 0);
        // The frame's own state and its menu's check mark follow the bar.
        EXPECT_EQ(frame->IsStatusBarShown() != FALSE, flag != 0);
        EXPECT_EQ(bar.GetCount(), 1);
        CloseFrame();
    }
}

TEST_F(MainStatusBarTest, TheStatusTextGoesIntoPaneZeroAndIsPaintedAtOnce)
{
    CMainFrame* frame = MakeFrame(1);
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->UpdateWindow();
    CMainStatusBar& bar = frame->m_wndStatusBar;
    ASSERT_TRUE(bar.IsWindowVisible());

    ::ValidateRect(bar.m_hWnd, nullptr);
    theApp.SetStatusText("Reading archive...");
    EXPECT_EQ(PaneText(bar, 0), "Reading archive...");
    EXPECT_STREQ(bar.GetPaneText(0), "Reading archive...");
    // The control asked for a paint of the pane; it has been done already.
    EXPECT_FALSE(::GetUpdateRect(bar.m_hWnd, nullptr, FALSE));

    theApp.SetStatusText("");
    EXPECT_EQ(PaneText(bar, 0), "");
}
}

// A splitter frame in split mode on a real display, saved as a bitmap: the
// tree pane on the left, the files pane on the right over its header bar.
// Runs only when QMX_SCREENSHOT names the file (screenshot.py runs it under
// Xvfb); the picture is looked at, not compared.
#include "SplitFrameFixture.h"

#include "app/controls/SplitFrameCommands.h"
#include "support/ScreenCapture.h"

#include <cstdlib>

namespace
{
class Screenshot : public SplitFrameTest
{
};
}

TEST_F(Screenshot, SplitFrameWithTreeAndFilesPanes)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    const int data = m_world.Folder(m_world.drive, "Data");
    m_main->SetWindowText("Split Frame Test");
    m_main->MoveWindow(0, 0, 700, 480);
    ASSERT_NE(MakeFrame(640, 400), nullptr);
    CHeaderBar& bar = m_frame->m_wndHeaderBar;
    const UINT columns[] = {ID_SORT_BY_NAME, ID_SORT_BY_SIZE, ID_SORT_BY_DATE, ID_SORT_BY_TIME, ID_SORT_BY_TYPE};
    ASSERT_TRUE(bar.LoadBitmap(200));
    ASSERT_TRUE(bar.SetButtons(columns, 5));
    const SIZE sizes[] = {{160, 22}, {70, 22}, {80, 22}, {60, 22}, {90, 22}};
    ASSERT_TRUE(bar.SetPaneSizes(5, sizes));
    Command(ID_SPLIT_PANE);
    m_frame->ShowFolder(data);
    m_main->UpdateWindow();
    SettleWindows();
    CRect window;
    m_main->GetWindowRect(&window);
    EXPECT_TRUE(SaveScreen(window, path));
}

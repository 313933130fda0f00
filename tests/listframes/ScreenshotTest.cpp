// The Vaz Evedudavi window on a real display, saved as a bitmap: the title
// bar and the tool bar on top, the list of two favourites over its header
// bar. Runs only when QMX_SCREENSHOT names the file (screenshot.py runs it
// under Xvfb); the picture is looked at, not compared.
#include "ListFrameFixture.h"

#include "app/base/ProgramMessages.h"
#include "support/ScreenCapture.h"

#include <cstdlib>

namespace
{
class Screenshot : public ListFrameTest
{
};
}

TEST_F(Screenshot, ZipListFrameWithItsBars)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    m_main->SetWindowText("List Frames Test");
    m_main->MoveWindow(0, 0, 700, 480);
    m_dock->MoveWindow(360, 0, 320, 420);
    AddFile(m_world.doc, m_one, "backup.zip", 2048);
    AddFile(m_world.doc, m_two, "photos.zip", 4096);
    ASSERT_NE(MakeFrame(), nullptr);
    for (int folder : {m_one, m_two})
        ASSERT_EQ(m_list.MarkFolder(folder, LN_MARKED), 1);
    m_frame->SendMessage(WM_COMMAND, ID_ZIPLIST_TOOL);
    const int widths[] = {24, 110, 50, 60, 40, 90};
    m_frame->SendMessage(WM_COLUMNWIDTHS, 0, reinterpret_cast<LPARAM>(widths));
    m_main->UpdateWindow();
    SettleWindows();
    CRect window;
    m_main->GetWindowRect(&window);
    EXPECT_TRUE(SaveScreen(window, path));
}

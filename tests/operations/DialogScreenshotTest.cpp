// The archive delete question on a real display, saved as a bitmap. Runs
// only when QMX_SCREENSHOT names the file (screenshot.py runs it under Xvfb).
#include "app/base/ProgramGlobals.h"
#include "operations/ArchiveDeleteDlg.h"
#include "support/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

TEST(DialogScreenshot, ArchiveDeleteQuestion)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    CWinApp app;
    const int skip = g_bSkipActivation;
    {
        CArchiveDeleteDlg dialog(3);
        ASSERT_TRUE(dialog.Create(IDD_ARCHIVE_DELETE));
        dialog.ShowWindow(SW_SHOW);
        dialog.UpdateWindow();
        SettleWindows();
        CRect window;
        dialog.GetWindowRect(&window);
        EXPECT_TRUE(SaveScreen(window, path));
        dialog.DestroyWindow();
    }
    g_bSkipActivation = skip;
}

// Step 4 of the UnZip Guide on a real display, saved as a bitmap. Runs only
// when QMX_SCREENSHOT names the file (screenshot.py runs it under Xvfb).
#include "UnZipGuideFixture.h"

#include "operations/guides/UnZipGuideRes.h"
#include "operations/guides/UnZipStep4Dlg.h"
#include "support/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class UnZipGuideScreenshot : public UnZipGuideFixture
{
};
}

TEST_F(UnZipGuideScreenshot, PreviewStep)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    g_ZipObject.m_nameSummary = "*.*";
    g_ZipObject.m_stepStrings[0] = "c:\\unzipped\\guide";
    CUnZipStep4Dlg dialog;
    ASSERT_TRUE(dialog.Create(IDD_UNZIP_STEP4));
    dialog.ShowWindow(SW_SHOW);
    dialog.UpdateWindow();
    SettleWindows();
    CRect window;
    dialog.GetWindowRect(&window);
    EXPECT_TRUE(SaveScreen(window, path));
    dialog.DestroyWindow();
}

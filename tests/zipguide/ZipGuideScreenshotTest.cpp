// Zip step 3 on a real display with two picked names and its archive,
// saved as a bitmap. Runs only when QMX_SCREENSHOT names the file
// (screenshot.py runs it under Xvfb).
#include "ZipGuideFixture.h"

#include "operations/guides/ZipStep3Dlg.h"
#include "support/ScreenCapture.h"
#include "support/SharedBitmapSlot.h"

#include <cstdlib>

namespace
{
// The guide picture (bitmap 357) in the slot start-up loads it into.
constexpr size_t kGuideSlot = 6;

class ZipGuideScreenshot : public ZipGuideFixture
{
};
}

TEST_F(ZipGuideScreenshot, StepThree)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    CZipObject& z = g_ZipObject;
    z.AddToNameSummary("Folder\\*.*");
    z.AddToNameSummary("a.txt");
    z.m_targetPath = (m_folder / "OUT\\picked.zip").c_str();
    z.m_archiveFileName = "picked.zip";
    z.m_stepStrings[0] = "C:\\...\\OUT\\picked.zip";
    z.m_keenpackOff = FALSE;
    SharedBitmapSlot picture(kGuideSlot, 357);
    CZipStep3Dlg dialog;
    ASSERT_TRUE(dialog.Create(IDD_ZIP_STEP3));
    dialog.ShowWindow(SW_SHOW);
    dialog.UpdateWindow();
    SettleWindows();
    CRect window;
    dialog.GetWindowRect(&window);
    EXPECT_TRUE(SaveScreen(window, path));
    dialog.DestroyWindow();
}

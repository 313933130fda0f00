// The options sheet on a real display, saved as a bitmap. Runs only when
// QMX_SCREENSHOT names the file (screenshot.py runs it under Xvfb).
#include "OptionsFixture.h"

#include "engine/job/ZipObject.h"
#include "operations/guides/Options.h"
#include "support/DialogDriver.h"
#include "support/ScreenCapture.h"

#include <cstdlib>

namespace
{
class OptionsScreenshot : public OptionsFixture
{
};
}

TEST_F(OptionsScreenshot, ZipOptionsPage)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    g_ZipObject.m_keenpackOff = FALSE;
    bool saved = false;
    DialogDriver driver([&](DialogDriver& d) {
        HWND sheet = d.WaitForDialog("Vexlo");
        d.SelectPage(4);
        ::RedrawWindow(sheet, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ::Sleep(1000);
        RECT window{};
        ::GetWindowRect(sheet, &window);
        saved = SaveScreen(window, path);
        d.Press(IDCANCEL);
    }, 20000);
    COptions sheet(nullptr, 3);
    EXPECT_EQ(sheet.DoModalEx(), IDCANCEL);
    ASSERT_TRUE(driver.Finish());
    EXPECT_TRUE(saved);
}

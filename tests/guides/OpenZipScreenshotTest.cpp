// The "Open" dialog on a real display at the Vaz Evedudavi list with an
// archive picked, saved as a bitmap. Runs only when QMX_SCREENSHOT names the
// file (screenshot.py runs it under Xvfb).
#include "BrowseFixture.h"

#include "operations/guides/OpenZipDlg.h"
#include "support/ScreenCapture.h"
#include "support/SharedBitmapSlot.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class OpenZipScreenshot : public BrowseFixture
{
};
}

TEST_F(OpenZipScreenshot, PickedArchive)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    ASSERT_NE(ListZips(), nullptr);
    // The shared strip's slot holds the program's small icons.
    SharedBitmapSlot strip(2, 125);
    {
        COpenZipDlg dialog;
        ASSERT_TRUE(dialog.Create(IDD_OPEN_ZIP));
        dialog.m_zipList.SetCurSel(1);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BROWSE_LIST, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(dialog.m_zipList.m_hWnd));
        dialog.ShowWindow(SW_SHOW);
        dialog.UpdateWindow();
        SettleWindows();
        CRect window;
        dialog.GetWindowRect(&window);
        EXPECT_TRUE(SaveScreen(window, path));
        dialog.DestroyWindow();
    }
}

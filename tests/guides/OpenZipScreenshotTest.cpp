// The "Open" dialog on a real display at the Vaz Evedudavi list with an
// archive picked, saved as a bitmap. Runs only when QMX_SCREENSHOT names the
// file (screenshot.py runs it under Xvfb).
#include "BrowseFixture.h"

#include "app/base/ProgramGlobals.h"
#include "app/controls/SysColorBitmap.h"
#include "operations/guides/OpenZipDlg.h"
#include "support/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Bitmap 125 of the program's resources in the shared strip's slot.
HBITMAP LoadIconStrip()
{
    HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(125), reinterpret_cast<LPCSTR>(RT_BITMAP));
    const void* bytes = found ? ::LockResource(::LoadResource(nullptr, found)) : nullptr;
    return bytes ? MakeSysColorBitmap(bytes, ::SizeofResource(nullptr, found), false, CurrentSysColors()) : nullptr;
}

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
    HBITMAP saved = g_hSharedBitmaps[2];
    g_hSharedBitmaps[2] = LoadIconStrip();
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
    ::DeleteObject(g_hSharedBitmaps[2]);
    g_hSharedBitmaps[2] = saved;
}

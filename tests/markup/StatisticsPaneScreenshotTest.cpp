// Two statistics panes on a real display, saved as a bitmap: a zip file's
// header and hint over the archive picture, and a folder's over the folder
// picture, with the kinds' icons and rules from the program's resources.
// Runs only when QMX_SCREENSHOT names the file (screenshot.py runs it under
// Xvfb).
#include "support/ScreenCapture.h"

#include "framework/framework.h"
#include "views/LocationKinds.h"
#include "views/LocationMarkup.h"
#include "views/LocationRes.h"
#include "views/NULLview.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class ShotApp : public CWinApp
{
public:
    ShotApp() : CWinApp("Statistics Pane Screenshot") {}
};

CFrameWnd* OpenPane(int code, const char* name, UINT picture, const CRect& place)
{
    auto* frame = new CFrameWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CNULLview);
    if (!frame->Create(nullptr, name, WS_OVERLAPPEDWINDOW, place, nullptr, nullptr, 0, &context))
        return nullptr;
    auto* view = static_cast<CNULLview*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    const LocationMarkup markup = ShowLocationMarkup(code, name, false, "");
    view->SetPicture(picture);
    view->SetText(markup.header + markup.hint);
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    view->Invalidate();
    return frame;
}
}

TEST(StatisticsPaneScreenshot, LocationHeadersAndHintsOverThePictures)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    ShotApp app;
    CFrameWnd* zip = OpenPane(LK_ZIP, "Backup <2024>.zip", IDB_LOCATION_ARCHIVE, CRect(20, 20, 340, 560));
    CFrameWnd* folder = OpenPane(LK_FOLDER, "My Documents", IDB_LOCATION_FOLDER, CRect(350, 20, 670, 560));
    ASSERT_NE(zip, nullptr);
    ASSERT_NE(folder, nullptr);
    SettleWindows();
    EXPECT_TRUE(SaveScreen(CRect(20, 20, 670, 560), path));
    zip->DestroyWindow();
    folder->DestroyWindow();
}
